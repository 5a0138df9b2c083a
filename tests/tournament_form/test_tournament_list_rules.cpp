// The tournament list's views, texts and the order of the results sheet, without a screen.
#include "screens/tournaments/tournament_list_rules.h"
#include "support/test_waits.h"

using namespace tournament_list;

// Lets Qt Test carry an optional date in a data column. It stands outside the unnamed namespace
// because the macro has to be used at global scope.
Q_DECLARE_METATYPE(std::optional<QDateTime>)

namespace {

// A fixed moment handed to the rules, so the results don't depend on the day the tests run.
const QDateTime now(QDate(2026, 6, 12), QTime(12, 0));

// The status doubles as id and name, so a test can tell from any of them which tournament a rule
// returned.
TournamentOut tournament(const QString &status, std::optional<QDateTime> start = std::nullopt,
                         std::optional<QDateTime> end = std::nullopt) {
  TournamentOut t;
  t.id = status;
  t.name = status;
  t.status = status;
  t.startsAt = start;
  t.endsAt = end;
  return t;
}

} // namespace

// The rules are called as plain functions on tournaments built in memory. The data table covers
// single tournaments, and the other tests cover counts, texts and order over whole lists.
class TestTournamentListRules : public QObject {
  Q_OBJECT

private slots:
  void eachTournamentFallsInItsViews_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<std::optional<QDateTime>>("start");
    QTest::addColumn<std::optional<QDateTime>>("end");
    QTest::addColumn<bool>("live");
    QTest::addColumn<bool>("upcoming");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<QString>("shown");
    // Typed, since a bare std::nullopt would not match the type of the column.
    const std::optional<QDateTime> none;
    const std::optional<QDateTime> before = now.addDays(-1);
    const std::optional<QDateTime> after = now.addDays(1);
    // A tournament that has started counts as live and is shown as in progress, though its stored
    // status is still "open".
    QTest::newRow("open, started, no end")
        << "open" << before << none << true << false << false << "in_progress";
    QTest::newRow("open, no start") << "open" << none << none << false << true << false << "open";
    QTest::newRow("scheduled, ended") << "scheduled" << std::optional<QDateTime>(now.addDays(-2))
                                      << before << false << false << true << "scheduled";
    // The views may overlap: the status keeps it live while its past end also makes it finished.
    QTest::newRow("in progress, ended")
        << "in_progress" << before << before << true << false << true << "in_progress";
    QTest::newRow("draft, no start")
        << "draft" << none << none << false << true << false << "draft";
    // A draft between its start and its end falls in none of the three views.
    QTest::newRow("draft under way")
        << "draft" << before << after << false << false << false << "draft";
    QTest::newRow("open, ahead") << "open" << after << none << false << true << false << "open";
    // Being cancelled outweighs the start ahead, so it is finished and not upcoming.
    QTest::newRow("cancelled, ahead")
        << "cancelled" << after << none << false << false << true << "cancelled";
  }
  void eachTournamentFallsInItsViews() {
    QFETCH(QString, status);
    QFETCH(std::optional<QDateTime>, start);
    QFETCH(std::optional<QDateTime>, end);
    QFETCH(bool, live);
    QFETCH(bool, upcoming);
    QFETCH(bool, finished);
    QFETCH(QString, shown);
    const TournamentOut t = tournament(status, start, end);
    QCOMPARE(isLive(t, now), live);
    QCOMPARE(isUpcoming(t, now), upcoming);
    QCOMPARE(isFinished(t, now), finished);
    QCOMPARE(shownStatus(t, now), shown);
  }

  void theChipsCountEveryView() {
    // The first one is counted as live and as finished, so the three views add up to 1 + 1 + 2 = 4
    // for a list of three.
    const QList<TournamentOut> list{tournament("in_progress", now.addDays(-2), now.addDays(-1)),
                                    tournament("open"), tournament("finished")};
    QCOMPARE(chipText(View::all, countIn(list, View::all, now)), QStringLiteral("Todos (3)"));
    QCOMPARE(chipText(View::live, countIn(list, View::live, now)), QStringLiteral("En curso (1)"));
    QCOMPARE(chipText(View::upcoming, countIn(list, View::upcoming, now)),
             QStringLiteral("Próximos (1)"));
    QCOMPARE(chipText(View::finished, countIn(list, View::finished, now)),
             QStringLiteral("Finalizados (2)"));
    QCOMPARE(applyFilter(list, View::finished, now).first().id, QStringLiteral("in_progress"));
  }

  void theHeaderCountsInTheSingularAndPlural() {
    QCOMPARE(headerSubtitle(0),
             QStringLiteral("Creá el primero para empezar a inscribir jugadores"));
    QCOMPARE(headerSubtitle(1), QStringLiteral("1 torneo registrado"));
    QCOMPARE(headerSubtitle(3), QStringLiteral("3 torneos registrados"));
    QCOMPARE(statusLabel(QStringLiteral("scheduled")), QStringLiteral("Programado"));
    // A status without a label of its own is shown as it came.
    QCOMPARE(statusLabel(QStringLiteral("paused")), QStringLiteral("paused"));
  }

  void theCardNamesKindGenderCategoryAndStart() {
    TournamentOut t = tournament("open", QDateTime(QDate(2026, 6, 5), QTime(9, 0)));
    t.kind = QStringLiteral("super_n");
    // The pairs count takes the place of the N in the name of the kind: 8 gives "Super 8".
    t.settings = QJsonObject{{"pairs_count", 8}};
    t.genderType = QStringLiteral("masculino");
    t.minCategoryLevel = 5;
    t.maxCategoryLevel = 7;
    QCOMPARE(cardSubtitle(t), QStringLiteral("Super 8 · masculino · Cat 5-7 · 05/06"));
    t.status = QStringLiteral("in_progress");
    // The picker's line puts the status where the card has gender and category.
    QCOMPARE(pickerSubtitle(t), QStringLiteral("Super 8 · En curso · 05/06"));
  }

  void theResultsSheetPutsTheOnesUnderWayFirstThenTheLatest() {
    // The one in progress leads despite the oldest start. Then come the later starts, +9 days
    // before +5, and the one without a start is last. Draft and cancelled are left out.
    const QList<TournamentOut> list{tournament("open", now.addDays(5)),
                                    tournament("draft", now),
                                    tournament("in_progress", now.addDays(-30)),
                                    tournament("cancelled", now),
                                    tournament("finished"),
                                    tournament("scheduled", now.addDays(9))};
    QStringList order;
    for (const TournamentOut &t : resultsCandidates(list)) {
      order << t.status;
    }
    QCOMPARE(order, QStringList({"in_progress", "scheduled", "open", "finished"}));
  }
};

QTEST_MAIN(TestTournamentListRules)
#include "test_tournament_list_rules.moc"
