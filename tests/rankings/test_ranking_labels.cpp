// How the club ranking words and lays out what the service sends.
#include "screens/rankings/ranking_labels.h"
#include "support/test_waits.h"

// The labels and the layout are plain functions of their arguments, so these tests call them
// directly, with no window, service or application object.
class TestRankingLabels : public QObject {
  Q_OBJECT

private slots:
  void theRatingIsRoundedHalfAwayFromZero_data() {
    QTest::addColumn<double>("rating");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a half up") << 1234.5 << "1235";
    QTest::newRow("just under a half") << 1234.49 << "1234";
    QTest::newRow("a whole") << 1000.0 << "1000";
    // Tells the rule apart from rounding halves upward, which would turn -0.5 into zero.
    QTest::newRow("a negative half") << -0.5 << "-1";
    QTest::newRow("a small score") << 5.35 << "5";
  }
  void theRatingIsRoundedHalfAwayFromZero() {
    QFETCH(double, rating);
    QFETCH(QString, shown);
    QCOMPARE(rankingRating(rating), shown);
  }

  void matchesAreCountedInWords_data() {
    QTest::addColumn<int>("events");
    QTest::addColumn<QString>("shown");
    // Only exactly one takes the singular; zero is worded as a plural.
    QTest::newRow("none") << 0 << "0 partidos";
    QTest::newRow("one") << 1 << "1 partido";
    QTest::newRow("two") << 2 << "2 partidos";
  }
  void matchesAreCountedInWords() {
    QFETCH(int, events);
    QFETCH(QString, shown);
    QCOMPARE(rankingMatches(events), shown);
  }

  void aPlayerWithoutANameIsTheStartOfTheirId_data() {
    QTest::addColumn<std::optional<QString>>("name");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("initial");
    // The name is shown as it came, spaces included, while the initial skips the leading space and
    // is put in upper case.
    QTest::newRow("named") << std::optional<QString>(" lucía ") << "user-123456789"
                           << " lucía "
                           << "L";
    // The first eight characters of the id stand in for the name, so "user-123456789" shows as
    // "user-123"; a shorter id, as in the next row, shows whole.
    QTest::newRow("no name, long id") << std::optional<QString>() << "user-123456789"
                                      << "user-123"
                                      << "U";
    QTest::newRow("no name, short id") << std::optional<QString>() << "u7"
                                       << "u7"
                                       << "U";
    // A name of spaces is still a name: it does not fall back to the id, and with no letter to
    // take, the initial is "?".
    QTest::newRow("blank name") << std::optional<QString>("  ") << "u7"
                                << "  "
                                << "?";
  }
  void aPlayerWithoutANameIsTheStartOfTheirId() {
    QFETCH(std::optional<QString>, name);
    QFETCH(QString, userId);
    QFETCH(QString, shown);
    QFETCH(QString, initial);
    const PlayerRankingEntry entry{.userId = userId, .displayName = name};
    QCOMPARE(rankingName(entry), shown);
    // The initial is taken from the name as shown, so a player without one gets the initial of the
    // id.
    QCOMPARE(rankingInitial(rankingName(entry)), initial);
  }

  void thePodiumAndTheNumbering_data() {
    QTest::addColumn<int>("entries");
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<bool>("hasMore");
    QTest::addColumn<bool>("podium");
    // The rows are indexes into the entries, from 0. A podium needs at least three entries and no
    // filter, and then takes 0 to 2, so five entries leave {3, 4}.
    QTest::addColumn<QList<int>>("rows");
    QTest::newRow("three, no filter: only the podium")
        << 3 << false << false << true << QList<int>{};
    QTest::newRow("two: no podium") << 2 << false << false << false << QList<int>{0, 1};
    QTest::newRow("five, no filter") << 5 << false << false << true << QList<int>{3, 4};
    QTest::newRow("five, a filter: no podium")
        << 5 << true << false << false << QList<int>{0, 1, 2, 3, 4};
    QTest::newRow("none") << 0 << false << false << false << QList<int>{};
    // hasMore is passed in and not worked out from the number of entries, so four are enough to
    // try it.
    QTest::newRow("a full page: more may come") << 4 << false << true << true << QList<int>{3};
  }
  void thePodiumAndTheNumbering() {
    QFETCH(int, entries);
    QFETCH(bool, filtered);
    QFETCH(bool, hasMore);
    QFETCH(bool, podium);
    QFETCH(QList<int>, rows);
    const RankingLayout layout = rankingLayout(entries, filtered, hasMore);
    QCOMPARE(layout.podium, podium);
    QCOMPARE(layout.rows, rows);
    QCOMPARE(layout.loadingRow, hasMore);
  }

  void medalsForTheFirstThree() {
    // The colours are ARGB with full alpha; a place outside 1 to 3, zero included, has none.
    QCOMPARE(medalColor(1), std::optional<QRgb>(0xFFFFD700));
    QCOMPARE(medalColor(2), std::optional<QRgb>(0xFFC0C0C0));
    QCOMPARE(medalColor(3), std::optional<QRgb>(0xFFCD7F32));
    QCOMPARE(medalColor(4), std::nullopt);
    QCOMPARE(medalColor(0), std::nullopt);
  }

  void theFilterChipsInOrder() {
    QCOMPARE(genderChoices().size(), 3);
    // No value means no filter. The order matters beyond looks, since the screen's tests pick
    // chips by index.
    QCOMPARE(genderChoices().first().value, std::nullopt);
    QCOMPARE(genderChoices().at(2).value, std::optional<QString>("femenino"));
    // "Todas" and the categories 1 to 9, so that a choice's index is also its category number.
    QCOMPARE(categoryChoices().size(), 10);
    QCOMPARE(categoryChoices().first().label, QStringLiteral("Todas"));
    QCOMPARE(categoryChoices().at(7).label, QStringLiteral("Séptima"));
    QCOMPARE(categoryChoices().at(9).value, std::optional<int>(9));
  }
};

QTEST_APPLESS_MAIN(TestRankingLabels)
#include "test_ranking_labels.moc"
