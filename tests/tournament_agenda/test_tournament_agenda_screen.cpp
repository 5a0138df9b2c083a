// The tournament agenda on the real panel against the stand-in's demo club: what it says when
// it cannot be drawn, what it counts and draws, how its days move with the window's width, and
// that the grid gives way to a ring while a write runs.
#include "screens/tournaments/agenda/agenda_counter_bar.h"
#include "screens/tournaments/agenda/agenda_day_navigator.h"
#include "screens/tournaments/agenda/tournament_agenda_grid.h"
#include "screens/tournaments/agenda/tournament_agenda_screen.h"
#include "screens/tournaments/tournaments_routes.h"
#include "support/demo_standin.h"
#include "support/opened_screen.h"
#include "support/test_waits.h"
#include "widgets/app_bar.h"
#include "widgets/async_content.h"
#include "widgets/confirm_destructive.h"
#include "widgets/elided_label.h"
#include "widgets/material_button.h"
#include "widgets/pill.h"
#include "widgets/snack_bar.h"

#include <QJsonArray>
#include <QLabel>
#include <QTimeZone>
#include <QToolButton>

namespace {

const QString clubPath = QStringLiteral("/api/clubs/club-demo");
// Built from clubPath, which must stay above it: constants in one file are initialised from top to
// bottom.
const QString tournamentsPath = clubPath + QStringLiteral("/tournaments");
const QString firstCourt = QStringLiteral("club-demo-court-1");

// A day far from the demo's bookings, in the club's zone.
QString localIso(int day, int hour, int minutesLater = 0) {
  // The local hour is moved on by minutesLater and then sent as UTC. Day 10 at 10:00 plus 90
  // minutes is 11:30 in the club and 14:30 in UTC. Day 12 at 22:00 is already 01:00 of the 13th in
  // UTC, so a screen that counted days in UTC would find one too many.
  return QDateTime(QDate(2030, 6, day), QTime(hour, 0), QTimeZone(-3 * 3600))
      .addSecs(minutesLater * 60)
      .toUTC()
      .toString(Qt::ISODate);
}

} // namespace

class TestTournamentAgendaScreen : public QObject {
  Q_OBJECT

  DemoStandin standin_;

  // The name is always overwritten, while kind is filled in only when the caller gave none. The
  // object is taken by value, so the caller's stays unchanged. A refused request logs the server's
  // answer and returns an empty id, which callers must check.
  QString storeTournament(QJsonObject fields) {
    fields.insert(QStringLiteral("name"), QStringLiteral("Copa de Invierno"));
    if (!fields.contains(QStringLiteral("kind"))) {
      fields.insert(QStringLiteral("kind"), QStringLiteral("single_elimination"));
    }
    const StandinReply answer = standin_.send("POST", tournamentsPath, fields);
    if (answer.status != 201 && answer.status != 200) {
      qWarning("%s", answer.body.constData());
      return {};
    }
    return answer.object().value(QStringLiteral("id")).toString();
  }

  // From 9:00 on 10 June to 22:00 on 12 June in the club's time, which the screen must show as
  // three days.
  static QJsonObject threeDays(int maxPairs) {
    return {{QStringLiteral("starts_at"), localIso(10, 9)},
            {QStringLiteral("ends_at"), localIso(12, 22)},
            {QStringLiteral("max_pairs"), maxPairs}};
  }

  // A slot of one court from that local time, labelled when a label is given.
  bool storeSlot(const QString &tournamentId, const QString &courtId, int day, int hour,
                 const QString &label) {
    // The window is as long as one match, 90 minutes with no buffer, so there is room for a single
    // slot, and the first entry of the answer is the one to label.
    const QString slotsPath =
        tournamentsPath + QLatin1Char('/') + tournamentId + QStringLiteral("/slots");
    const StandinReply made =
        standin_.send("POST", slotsPath + QStringLiteral("/generate-v2"),
                      QJsonObject{{QStringLiteral("window_starts_at"), localIso(day, hour)},
                                  {QStringLiteral("window_ends_at"), localIso(day, hour, 90)},
                                  {QStringLiteral("match_duration_minutes"), 90},
                                  {QStringLiteral("buffer_minutes"), 0},
                                  {QStringLiteral("court_ids"), QJsonArray{courtId}}});
    const QJsonArray created = QJsonDocument::fromJson(made.body).array();
    // An empty list counts as a failure even with status 200, since there would be no slot to
    // label or draw.
    if (made.status != 200 || created.isEmpty()) {
      qWarning("%s", made.body.constData());
      return false;
    }
    // Without a label the slot stays unassigned: it takes up the court but holds no match, which
    // is what the cleanup button removes.
    if (label.isEmpty()) {
      return true;
    }
    const QString id = created.first().toObject().value(QStringLiteral("id")).toString();
    return standin_
               .send("PATCH", slotsPath + QLatin1Char('/') + id + QStringLiteral("/assign"),
                     QJsonObject{{QStringLiteral("round_label"), label}})
               .status == 200;
  }

  static TournamentAgendaScreen *agendaOf(const OpenedScreen &opened) {
    return opened.screenAs<TournamentAgendaScreen>();
  }

private slots:
  void init() {
    // The seam's answer and last request are shared by the whole process. Resetting them before
    // and after each test keeps one test's answer from confirming another's dialog.
    confirm_destructive_seam::reset();
    QVERIFY(standin_.start());
  }
  void cleanup() {
    confirm_destructive_seam::reset();
    standin_.stop();
  }

  void saysWhyItCannotBeDrawn_data() {
    QTest::addColumn<QJsonObject>("tournament");
    QTest::addColumn<bool>("withoutCourts");
    QTest::addColumn<QString>("message");
    // An empty object stands for a tournament that is never stored; the test then asks for an id
    // the server does not know.
    QTest::newRow("unknown tournament") << QJsonObject() << false << "Torneo no encontrado";
    QTest::newRow("no end date") << QJsonObject{{QStringLiteral("starts_at"), localIso(10, 9)},
                                                {QStringLiteral("max_pairs"), 8}}
                                 << false << "El torneo no tiene fechas definidas";
    QTest::newRow("no active courts") << threeDays(8) << true << "No hay canchas activas";
    QJsonObject americano = threeDays(3);
    americano.insert(QStringLiteral("kind"), QStringLiteral("americano"));
    QTest::newRow("americano of three")
        << americano << false << "Configurá la cantidad máxima de jugadores en el torneo";
    QJsonObject unbounded = threeDays(8);
    // The dates are kept and only the maximum goes, so the missing number of pairs is the one
    // reason left for the message.
    unbounded.remove(QStringLiteral("max_pairs"));
    QTest::newRow("pairs without a maximum or registrations")
        << unbounded << false << "Configurá la cantidad máxima de parejas en el torneo";
  }
  void saysWhyItCannotBeDrawn() {
    QFETCH(QJsonObject, tournament);
    QFETCH(bool, withoutCourts);
    QFETCH(QString, message);
    const QString id =
        tournament.isEmpty() ? QStringLiteral("no-such-tournament") : storeTournament(tournament);
    QVERIFY(!id.isEmpty());
    // The courts are deleted before the screen opens, so its first load already finds none of the
    // four.
    if (withoutCourts) {
      for (int court = 1; court <= 4; ++court) {
        QCOMPARE(
            standin_
                .send("DELETE", clubPath + QStringLiteral("/courts/club-demo-court-%1").arg(court))
                .status,
            204);
      }
    }
    OpenedScreen opened = openScreen(*standin_, routes::tournamentAgenda(id));
    QVERIFY(opened);
    TournamentAgendaScreen *agenda = agendaOf(opened);
    QVERIFY(agenda);
    // These cases end in the empty phase with a message as its title, not in an error, the unknown
    // tournament included.
    QTRY_COMPARE(agenda->content()->phase(), AsyncContent::Phase::empty);
    QCOMPARE(agenda->content()->emptyTitleLabel()->text(), message);
    QCOMPARE(agenda->appBar()->title(), QStringLiteral("Programar partidos"));
    const bool named = !tournament.isEmpty();
    // The subtitle needs a stored tournament, so it is missing or hidden only for the unknown id.
    // isVisibleTo asks whether it would show with the agenda, whatever the state of the window.
    QCOMPARE(agenda->appBar()->subtitleLabel() != nullptr &&
                 agenda->appBar()->subtitleLabel()->isVisibleTo(agenda),
             named);
  }

  void countsAndDrawsThePlacedMatches() {
    const QString id = storeTournament(threeDays(4));
    QVERIFY(!id.isEmpty());
    QVERIFY(storeSlot(id, firstCourt, 10, 10, QStringLiteral("Semi-1")));
    // A label the tournament does not expect is drawn and counts for nothing.
    QVERIFY(storeSlot(id, QStringLiteral("club-demo-court-2"), 11, 12, QStringLiteral("Amistoso")));
    // A slot without a label is neither counted nor drawn, but it gives the cleanup button
    // something to remove.
    QVERIFY(storeSlot(id, firstCourt, 11, 18, QString()));
    OpenedScreen opened = openScreen(*standin_, routes::tournamentAgenda(id));
    QVERIFY(opened);
    TournamentAgendaScreen *agenda = agendaOf(opened);
    QVERIFY(agenda);
    QTRY_COMPARE(agenda->content()->phase(), AsyncContent::Phase::data);
    AgendaCounterBar *bar = agenda->counterBar();
    // Four pairs play two semifinals and a final, three matches. Only "Semi-1" is one of them, so
    // the count is 1 and the next to place is the second semifinal.
    QCOMPARE(bar->countLabel()->text(), QStringLiteral("1 / 3 partidos ubicados"));
    QVERIFY(bar->nextChip()->isVisibleTo(agenda));
    QCOMPARE(bar->nextChip()->text(), QStringLiteral("Siguiente: Semifinal 2"));
    QVERIFY(bar->cleanupButton()->isVisibleTo(agenda));
    QVERIFY(bar->cleanupButton()->isEnabled());
    QVERIFY(bar->autoFillButton()->isVisibleTo(agenda));
    QVERIFY(bar->verifyButton()->isVisibleTo(agenda));
    QVERIFY(!bar->undoButton()->isVisibleTo(agenda));

    TournamentAgendaGrid *grid = agenda->grid();
    // Three slots were stored and two are drawn, as the one without a label has no block.
    QTRY_COMPARE(grid->blocks().size(), 2);
    QCOMPARE(grid->input().startHour, 8);
    QCOMPARE(grid->input().endHour, 24);
    const TournamentAgendaGrid::Block semi = grid->blocks().at(0);
    // 10:00 on a grid that starts at 08:00, a match of an hour and a half.
    QCOMPARE(semi.rect.top() - grid->bodyTop(), 160.0);
    // The two hours above the block take 160 pixels, so an hour is 80 and 90 minutes are 120.
    QCOMPARE(semi.rect.height(), 120.0);
    // The centre is enough to prove day and court, and it leaves the block free to be narrower
    // than its column.
    QVERIFY(grid->columnRect(QDate(2030, 6, 10), firstCourt).contains(semi.rect.center()));
    QVERIFY(semi.text.startsWith(QStringLiteral("Semifinal 1, 10:00 – 11:30, Cancha 1")));
    QVERIFY(grid->blocks().at(1).text.startsWith(QStringLiteral("Amistoso, 12:00 – 13:30")));
    // The painted blocks are the grid's accessible children.
    QCOMPARE(grid->paintedPartCount(), 2);
  }

  // The tournament has three days in each row; only the number that fits at once changes with the
  // width.
  void daysFollowTheWindow_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("visible");
    QTest::newRow("desktop") << 1280 << 3;
    QTest::newRow("tablet") << 900 << 2;
    QTest::newRow("phone") << 600 << 1;
  }
  void daysFollowTheWindow() {
    QFETCH(int, width);
    QFETCH(int, visible);
    const QString id = storeTournament(threeDays(4));
    QVERIFY(!id.isEmpty());
    OpenedScreen opened =
        openScreen(*standin_, routes::tournamentAgenda(id), DemoUser::admin, width, 800);
    QVERIFY(opened);
    TournamentAgendaScreen *agenda = agendaOf(opened);
    QVERIFY(agenda);
    QTRY_COMPARE(agenda->content()->phase(), AsyncContent::Phase::data);
    AgendaDayNavigator *navigator = agenda->dayNavigator();
    QTRY_COMPARE(int(navigator->captions().size()), visible);
    QCOMPARE(agenda->grid()->input().days.size(), visible);
    QVERIFY(!navigator->previousButton()->isEnabled());
    // With three days on view there is nothing further on, so both buttons are disabled from the
    // start.
    QCOMPARE(navigator->nextButton()->isEnabled(), visible < 3);
    // Forward to the last offset: both ends are reached by one day a press.
    for (int offset = 1; offset <= 3 - visible; ++offset) {
      QTest::mouseClick(navigator->nextButton(), Qt::LeftButton);
      QTRY_COMPARE(agenda->dayOffset(), offset);
      QTRY_VERIFY(navigator->previousButton()->isEnabled());
    }
    QTRY_VERIFY(!navigator->nextButton()->isEnabled());
    QTRY_COMPARE(agenda->grid()->input().days.last(), QDate(2030, 6, 12));
  }

  // While the cleanup runs the grid is a ring and the bar's buttons wait; the days still move.
  void aWriteHoldsTheGridButNotTheDays() {
    const QString id = storeTournament(threeDays(4));
    QVERIFY(!id.isEmpty());
    // Without an unassigned slot there would be no cleanup to start.
    QVERIFY(storeSlot(id, firstCourt, 10, 10, QString()));
    OpenedScreen opened =
        openScreen(*standin_, routes::tournamentAgenda(id), DemoUser::admin, 600, 800);
    QVERIFY(opened);
    TournamentAgendaScreen *agenda = agendaOf(opened);
    QVERIFY(agenda);
    QTRY_COMPARE(agenda->content()->phase(), AsyncContent::Phase::data);
    // Holding back the DELETE keeps the write running while the checks below are made. It must be
    // in place before the click, or the write could finish before the busy state is seen.
    QVERIFY(standin_->delay(tournamentsPath + QLatin1Char('/') + id + QStringLiteral("/slots/"),
                            60000, QStringLiteral("DELETE"), 1));
    // Set before the click, because the confirmation takes its answer from the seam and no one is
    // there to press its button.
    confirm_destructive_seam::setNextAnswer(true);
    QTest::mouseClick(agenda->counterBar()->cleanupButton(), Qt::LeftButton);
    QTRY_VERIFY(agenda->isBusy());
    QTRY_COMPARE(agenda->gridContent()->phase(), AsyncContent::Phase::loading);
    QVERIFY(!agenda->counterBar()->cleanupButton()->isEnabled());
    // At a width of 600 one day is shown, so there is a next one to move to even though the write
    // is still held.
    QTest::mouseClick(agenda->dayNavigator()->nextButton(), Qt::LeftButton);
    QTRY_COMPARE(agenda->dayOffset(), 1);
  }

  void freesTheSlotsThatHoldNoMatch() {
    const QString id = storeTournament(threeDays(4));
    QVERIFY(!id.isEmpty());
    QVERIFY(storeSlot(id, firstCourt, 10, 10, QString()));
    // The labelled slot is the control: the cleanup has to leave it, so the message speaks of 1
    // turn although two are stored.
    QVERIFY(storeSlot(id, firstCourt, 10, 12, QStringLiteral("Final")));
    OpenedScreen opened = openScreen(*standin_, routes::tournamentAgenda(id));
    QVERIFY(opened);
    TournamentAgendaScreen *agenda = agendaOf(opened);
    QVERIFY(agenda);
    QTRY_COMPARE(agenda->content()->phase(), AsyncContent::Phase::data);
    confirm_destructive_seam::setNextAnswer(true);
    QTest::mouseClick(agenda->counterBar()->cleanupButton(), Qt::LeftButton);
    // The request is recorded once the confirmation is asked for, so its texts can be compared
    // without finding the dialog on screen.
    QTRY_VERIFY(confirm_destructive_seam::lastRequest().has_value());
    QCOMPARE(confirm_destructive_seam::lastRequest()->title,
             QStringLiteral("Liberar huecos sin asignar"));
    QCOMPARE(confirm_destructive_seam::lastRequest()->message,
             QStringLiteral("Vas a eliminar 1 turno que todavía no tiene un partido asignado. Las "
                            "canchas vuelven a quedar libres para otras reservas."));
    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(),
                 QStringLiteral("Se liberaron 1 huecos"));
    // The button goes once no unassigned slot is left, which also shows that the screen has taken
    // in the result. The one block still drawn is the final.
    QTRY_VERIFY(!agenda->counterBar()->cleanupButton()->isVisibleTo(agenda));
    QCOMPARE(agenda->grid()->blocks().size(), 1);
  }

  // A tournament whose end comes before its start has no day: nothing to divide, a message.
  void noDayToShow() {
    // Starts on 12 June and ends on the 10th. Both dates are present, so this is not the case of a
    // tournament without dates.
    const QString id = storeTournament({{QStringLiteral("starts_at"), localIso(12, 9)},
                                        {QStringLiteral("ends_at"), localIso(10, 22)},
                                        {QStringLiteral("max_pairs"), 4}});
    QVERIFY(!id.isEmpty());
    OpenedScreen opened = openScreen(*standin_, routes::tournamentAgenda(id));
    QVERIFY(opened);
    TournamentAgendaScreen *agenda = agendaOf(opened);
    QVERIFY(agenda);
    // The tournament itself loads well, so the outer content reaches its data phase and the bar
    // and navigator exist. Only the content inside, where the grid would be, is empty and carries
    // the message.
    QTRY_COMPARE(agenda->content()->phase(), AsyncContent::Phase::data);
    QTRY_COMPARE(agenda->gridContent()->phase(), AsyncContent::Phase::empty);
    QCOMPARE(agenda->gridContent()->emptyTitleLabel()->text(),
             QStringLiteral("El torneo termina antes de empezar"));
    QVERIFY(agenda->dayNavigator()->captions().isEmpty());
  }
};

QTEST_MAIN(TestTournamentAgendaScreen)
#include "test_tournament_agenda_screen.moc"
