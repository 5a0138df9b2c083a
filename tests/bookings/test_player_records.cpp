/*
 * Checks how strictly the player records read their JSON. Helpers supply the one key a record
 * cannot do without, and each case adds the field under test. Some malformed fields are tolerated
 * and read as absent, such as club stats that are not an object or a tournament start that does
 * not parse. Others throw FormatError and take the whole record with them, and the cases mark
 * where that border lies.
 */
#include "core/json/format_error.h"
#include "models/player_records.h"
#include "support/test_waits.h"

#include <QJsonArray>

namespace {

// The user_id alone makes a valid detail. Keys in extra are added to it and would replace it if
// they had the same name.
QJsonObject playerDetail(const QJsonObject &extra) {
  QJsonObject json{{"user_id", "u1"}};
  for (auto it = extra.begin(); it != extra.end(); ++it) {
    json.insert(it.key(), it.value());
  }
  return json;
}

// The same for a tournament result, whose required key is tournament_id.
QJsonObject result(const QJsonObject &extra) {
  QJsonObject json{{"tournament_id", "t1"}};
  for (auto it = extra.begin(); it != extra.end(); ++it) {
    json.insert(it.key(), it.value());
  }
  return json;
}

} // namespace

class TestPlayerRecords : public QObject {
  Q_OBJECT

private slots:
  // Stats that are not an object leave the detail without stats instead of failing it.
  void clubStatsOfAnotherShapeGiveNone_data() {
    QTest::addColumn<QJsonValue>("stats");
    QTest::newRow("a text") << QJsonValue("n/d");
    QTest::newRow("a list") << QJsonValue(QJsonArray{1, 2});
    QTest::newRow("a number") << QJsonValue(3);
    QTest::newRow("null") << QJsonValue(QJsonValue::Null);
  }
  void clubStatsOfAnotherShapeGiveNone() {
    QFETCH(QJsonValue, stats);
    QVERIFY(!PlayerDetail::fromJson(playerDetail({{"club_stats", stats}})).clubStats);
  }

  void clubStatsObjectIsReadStrictly() {
    // Once the stats are an object, missing numbers become zero, while a missing average rating
    // stays absent.
    const PlayerDetail d =
        PlayerDetail::fromJson(playerDetail({{"club_stats", QJsonObject{{"no_show_count", 2}}}}));
    QVERIFY(d.clubStats);
    QCOMPARE(d.clubStats->noShowCount, 2);
    QCOMPARE(d.clubStats->reputationScore, 0.0);
    QVERIFY(!d.clubStats->avgSkillRating);
    // The text "2" is not turned into a number; inside the object a wrong type throws.
    QVERIFY_THROWS_EXCEPTION(
        FormatError, PlayerDetail::fromJson(
                         playerDetail({{"club_stats", QJsonObject{{"no_show_count", "2"}}}})));
  }

  void tournamentStart_data() {
    QTest::addColumn<QJsonValue>("startsAt");
    QTest::addColumn<QDateTime>("expected");
    QTest::newRow("with a zone") << QJsonValue("2025-03-01T12:00:00Z")
                                 << QDateTime(QDate(2025, 3, 1), QTime(12, 0), Qt::UTC);
    // 12:00 local is 15:00 UTC in a run at UTC-3, which this row relies on.
    QTest::newRow("local without a zone")
        << QJsonValue("2025-03-01T12:00:00") << QDateTime(QDate(2025, 3, 1), QTime(15, 0), Qt::UTC);
    // An invalid QDateTime in the expected column means that no start should be read.
    QTest::newRow("unparsable") << QJsonValue("el sábado") << QDateTime();
    // Undefined tells the test to leave the key out altogether.
    QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << QDateTime();
  }
  void tournamentStart() {
    QFETCH(QJsonValue, startsAt);
    QFETCH(QDateTime, expected);
    // The end never parses in this test, so each row also shows that a bad end does not fail the
    // result.
    QJsonObject json = result({{"ends_at", "no sé"}});
    if (!startsAt.isUndefined()) {
      json.insert("starts_at", startsAt);
    }
    const PlayerTournamentResult r = PlayerTournamentResult::fromJson(json);
    QCOMPARE(r.startsAt.has_value(), expected.isValid());
    if (expected.isValid()) {
      QCOMPARE(r.startsAt->toUTC(), expected);
    }
  }

  void tournamentResultDefaultsAndTypes() {
    const PlayerTournamentResult r = PlayerTournamentResult::fromJson(result({}));
    QCOMPARE(r.modality, QStringLiteral("doubles"));
    QCOMPARE(r.name, QString());
    // An unparsable text is tolerated as a start, but a number is the wrong type and throws.
    QVERIFY_THROWS_EXCEPTION(FormatError,
                             PlayerTournamentResult::fromJson(result({{"starts_at", 20250301}})));
    QVERIFY_THROWS_EXCEPTION(FormatError, PlayerTournamentResult::fromJson({{"name", "Apertura"}}));
  }

  // A bad note or list item fails the whole detail.
  void nestedFailuresFailTheDetail() {
    QVERIFY_THROWS_EXCEPTION(
        FormatError, PlayerDetail::fromJson(playerDetail({{"club_notes", QJsonArray{"nota"}}})));
    // Unlike a tournament's times, a note's created_at must parse.
    QVERIFY_THROWS_EXCEPTION(
        FormatError,
        PlayerDetail::fromJson(playerDetail(
            {{"club_notes",
              QJsonArray{QJsonObject{
                  {"id", "n"}, {"club_id", "c"}, {"user_id", "u1"}, {"created_at", "ayer"}}}}})));
    QVERIFY_THROWS_EXCEPTION(
        FormatError, PlayerDetail::fromJson(playerDetail(
                         {{"other_club_categories", QJsonArray{QJsonObject{{"club_id", "c2"}}}}})));
  }

  void numbersTakeIntegers() {
    // The rating comes from "avg_score", and a whole number is accepted where a fraction is
    // allowed.
    const PlayerRankingEntry entry =
        PlayerRankingEntry::fromJson({{"user_id", "u1"}, {"avg_score", 7}, {"events", 3}});
    QCOMPARE(entry.rating, 7.0);
    // The reverse is refused: 3.5 events throws and is not cut to 3.
    QVERIFY_THROWS_EXCEPTION(
        FormatError,
        PlayerRankingEntry::fromJson({{"user_id", "u1"}, {"avg_score", 7}, {"events", 3.5}}));
    QCOMPARE(PlayerDetail::fromJson(playerDetail({{"elo_rating", 1500}})).eloRating, 1500.0);
  }

  void emptyLeaderboard() {
    // An empty object is a valid board: its lists are empty and its currency is the default.
    const PlayerLeaderboard board = PlayerLeaderboard::fromJson({});
    QVERIFY(board.byMatches.isEmpty() && board.bySpendCents.isEmpty() && board.byNoShow.isEmpty() &&
            board.byNewPlayers.isEmpty());
    QCOMPARE(board.spendCurrency, QStringLiteral("ARS"));
  }
};

QTEST_GUILESS_MAIN(TestPlayerRecords)
#include "test_player_records.moc"
