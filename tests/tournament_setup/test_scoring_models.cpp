/*
 * Checks the values behind the scoring editors: sets, points, numbers typed as text, the order of
 * tie-breakers, and the americano settings with their suggested rounds. Most tests are tables,
 * where a slot ending in _data fills the rows and the slot of the same name fetches them one by
 * one. JSON is written as text and goes through parsed(), so spacing and key order play no part.
 * For sets and points the written map is compared whole, which makes an extra or missing key fail
 * like a wrong value.
 */
#include "editor_test_helpers.h"
#include "screens/tournaments/americano_settings.h"
#include "screens/tournaments/number_field.h"
#include "screens/tournaments/points_config.h"
#include "screens/tournaments/sets_config.h"
#include "screens/tournaments/tiebreakers.h"
#include "support/test_waits.h"

#include <QJsonDocument>

#include <optional>

// Lets Qt's meta-type system carry the optional, which the players column of americanoOpens_data
// needs. It has to stand at namespace scope, ahead of that use.
Q_DECLARE_METATYPE(std::optional<int>)

// The working values of the scoring editors, read from and written to the settings map
// without any widget.
class TestScoringModels : public QObject {
  Q_OBJECT

private slots:
  void setsWritten_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("allowPlayAllSets");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("summary");
    // 7 is not brought down to 5, the longest match used in this table, but replaced by the
    // phase's default of 3.
    QTest::newRow("best of 7 reads as 3")
        << R"({"best_of":7,"tiebreak":true,"super_tiebreak":true})" << false
        << R"({"best_of":3,"tiebreak":true,"super_tiebreak":true,"set_games":6,
               "play_all_sets":false})"
        << "Al mejor de 3 sets, cada uno a 6 games, último set como super tie-break a 10.";
    // A single set has no deciding set to replace, so the stored true is written as false. The 9
    // games are kept.
    QTest::newRow("one set drops the super tie-break")
        << R"({"best_of":1,"super_tiebreak":true,"set_games":9})" << true
        << R"({"best_of":1,"tiebreak":true,"super_tiebreak":false,"set_games":9,
               "play_all_sets":false})"
        << "Un solo set a 9 games.";
    // The stored true counts for nothing when the caller does not allow the option: it is written
    // as false and the summary does not mention it.
    QTest::newRow("play all sets not offered")
        << R"({"best_of":3,"play_all_sets":true,"super_tiebreak":false})" << false
        << R"({"best_of":3,"tiebreak":true,"super_tiebreak":false,"set_games":6,
               "play_all_sets":false})"
        << "Al mejor de 3 sets, cada uno a 6 games.";
    QTest::newRow("play all sets offered")
        << R"({"best_of":5,"play_all_sets":true,"super_tiebreak":false,"set_games":4})" << true
        << R"({"best_of":5,"tiebreak":true,"super_tiebreak":false,"set_games":4,
               "play_all_sets":true})"
        << "Al mejor de 5 sets, cada uno a 4 games, se juegan los 5 sets siempre.";
    QTest::newRow("tiebreak carried")
        << R"({"tiebreak":false})" << true
        << R"({"best_of":3,"tiebreak":false,"super_tiebreak":true,"set_games":6,
               "play_all_sets":false})"
        << "Al mejor de 3 sets, cada uno a 6 games, último set como super tie-break a 10.";
    // super_tiebreak is missing here as in the row above, yet it is written false for best of 2
    // and true for best of 3.
    QTest::newRow("missing tiebreak written true")
        << R"({"best_of":2})" << true
        << R"({"best_of":2,"tiebreak":true,"super_tiebreak":false,"set_games":6,
               "play_all_sets":false})"
        << "Al mejor de 2 sets, cada uno a 6 games.";
    QTest::newRow("set games 2 kept")
        << R"({"best_of":3,"set_games":2,"super_tiebreak":false})" << true
        << R"({"best_of":3,"tiebreak":true,"super_tiebreak":false,"set_games":2,
               "play_all_sets":false})"
        << "Al mejor de 3 sets, cada uno a 2 games.";
    // Nothing is converted: "5" does not become 5, 4.5 is not cut to 4, and "no" is not read as
    // false. Each falls back on its default: 3, 6 and true.
    QTest::newRow("wrong types read as missing")
        << R"({"best_of":"5","set_games":4.5,"tiebreak":"no"})" << false
        << R"({"best_of":3,"tiebreak":true,"super_tiebreak":true,"set_games":6,
               "play_all_sets":false})"
        << "Al mejor de 3 sets, cada uno a 6 games, último set como super tie-break a 10.";
  }

  void setsWritten() {
    QFETCH(QString, stored);
    QFETCH(bool, allowPlayAllSets);
    QFETCH(QString, written);
    QFETCH(QString, summary);
    // The second argument supplies what the map leaves out. A map with only "tiebreak" comes out
    // with best_of 3, set_games 6 and a super tie-break.
    const SetsConfig config = SetsConfig::read(parsed(stored), SetsConfig::bestOfThreePhase());
    QCOMPARE(config.toJson(allowPlayAllSets), parsed(written));
    QCOMPARE(config.summary(allowPlayAllSets), summary);
  }

  // One set hides the super tie-break but keeps what it held, so three sets bring it back.
  void hiddenSuperTiebreakIsKept() {
    SetsConfig config = SetsConfig::read(parsed(R"({"best_of":3,"super_tiebreak":true})"),
                                         SetsConfig::bestOfThreePhase());
    // Only bestOf is changed here. toJson therefore has to work out the false while writing;
    // clearing the member instead would lose the answer for the return to 3.
    config.bestOf = 1;
    QCOMPARE(config.toJson(true).value("super_tiebreak").toBool(), false);
    config.bestOf = 3;
    QCOMPARE(config.toJson(true).value("super_tiebreak").toBool(), true);
  }

  void pointsWritten_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("summary");
    QTest::newRow("defaults gain mode and unit")
        << R"({"win":2,"loss":0,"bonus":0})"
        << R"({"mode":"match","win":2,"loss":0,"bonus":0,"points_per_unit":1})"
        << "Por partido: ganar 2 · perder 0";
    QTest::newRow("bonus shown from 1")
        << R"({"win":3,"loss":1,"bonus":1})"
        << R"({"mode":"match","win":3,"loss":1,"bonus":1,"points_per_unit":1})"
        << "Por partido: ganar 3 · perder 1 · bonus 1";
    // The summary names a bonus only from 1 up, but the written map still keeps the -2. A negative
    // loss is shown as it is.
    QTest::newRow("negative bonus left out")
        << R"({"win":0,"loss":-1,"bonus":-2})"
        << R"({"mode":"match","win":0,"loss":-1,"bonus":-2,"points_per_unit":1})"
        << "Por partido: ganar 0 · perder -1";
    // Per game, the summary speaks only of points_per_unit; the 5 for a win is out of sight but
    // still written.
    QTest::newRow("per game, one point")
        << R"({"mode":"games","win":5})"
        << R"({"mode":"games","win":5,"loss":0,"bonus":0,"points_per_unit":1})"
        << "Por game: 1 punto por game ganado";
    // The unknown "extra" is dropped: a value read from the map and written again holds only the
    // five known keys.
    QTest::newRow("per set, plural")
        << R"({"mode":"sets","points_per_unit":3,"extra":true})"
        << R"({"mode":"sets","win":2,"loss":0,"bonus":0,"points_per_unit":3})"
        << "Por set: 3 puntos por set ganado";
    QTest::newRow("empty object") << "{}"
                                  << R"({"mode":"match","win":2,"loss":0,"bonus":0,
                                         "points_per_unit":1})"
                                  << "Por partido: ganar 2 · perder 0";
  }

  void pointsWritten() {
    QFETCH(QString, stored);
    QFETCH(QString, written);
    QFETCH(QString, summary);
    const PointsConfig config = PointsConfig::read(parsed(stored));
    QCOMPARE(config.toJson(), parsed(written));
    QCOMPARE(config.summary(), summary);
  }

  void pointsPerUnitNeverBelowOne() {
    // 0 and -4 are raised to 1, since a unit worth nothing or less is not allowed; 3 passes
    // unchanged.
    QCOMPARE(PointsConfig::pointsPerUnitFrom(0), 1);
    QCOMPARE(PointsConfig::pointsPerUnitFrom(-4), 1);
    QCOMPARE(PointsConfig::pointsPerUnitFrom(3), 3);
  }

  void numberText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("leading zero") << "07" << 7;
    // A lone minus, as the field holds midway through typing "-3", counts as 0 and not as an
    // error.
    QTest::newRow("minus alone") << "-" << 0;
    QTest::newRow("negative") << "-3" << -3;
    QTest::newRow("blanks around") << " 12 " << 12;
    // The text is read whole or not at all: "1a" gives 0, not the 1 it starts with.
    QTest::newRow("letters") << "1a" << 0;
    // This number does not fit in a 32-bit int. The result is 0, neither the largest int nor a
    // wrapped value.
    QTest::newRow("too large for a number") << "99999999999" << 0;
  }

  void numberText() {
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(NumberField::parse(text), value);
  }

  void tiebreakersReorder_data() {
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("moved");
    QTest::addColumn<QString>("summary");
    // The target is a gap between entries, counted before the move. Gap 3 lies after the third
    // entry, so "wins" leaves index 0 and ends at index 2.
    QTest::newRow("first below the third") << QStringList{"wins", "head_to_head", "sets_diff"} << 0
                                           << 3 << QStringList{"head_to_head", "sets_diff", "wins"}
                                           << "Resultado entre sí → Diferencia de sets → …";
    QTest::newRow("last to the top") << QStringList{"wins", "head_to_head", "sets_diff"} << 2 << 0
                                     << QStringList{"sets_diff", "wins", "head_to_head"}
                                     << "Diferencia de sets → Partidos ganados → …";
    // Gap 1 is the one directly below entry 0, so the list stays as it was; read as a final index,
    // the same 1 would swap the two. With only two entries the summary also ends without "…".
    QTest::newRow("dropped just below itself")
        << QStringList{"wins", "head_to_head"} << 0 << 1 << QStringList{"wins", "head_to_head"}
        << "Partidos ganados → Resultado entre sí";
    QTest::newRow("one key") << QStringList{"manual"} << 0 << 0 << QStringList{"manual"}
                             << "Sorteo / manual";
    QTest::newRow("unknown key shown as itself")
        << QStringList{"wins", "points"} << 1 << 0 << QStringList{"points", "wins"}
        << "points → Partidos ganados";
    // There is no entry 0 to take here, so the function has to return the empty list without
    // reaching into it.
    QTest::newRow("empty") << QStringList{} << 0 << 0 << QStringList{} << "";
  }

  void tiebreakersReorder() {
    QFETCH(QStringList, list);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, moved);
    QFETCH(QString, summary);
    const QStringList result = reorderTiebreakers(list, from, to);
    QCOMPARE(result, moved);
    QCOMPARE(tiebreakersSummary(result), summary);
  }

  void defaultTiebreakersSummary() {
    QCOMPARE(tiebreakersSummary(allTiebreakers()),
             QStringLiteral("Partidos ganados → Resultado entre sí → …"));
  }

  void americanoOpens_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<std::optional<int>>("players");
    QTest::addColumn<int>("rounds");
    QTest::addColumn<int>("targetScore");
    // Stored rounds are held between 1 and 15: 30 comes down to 15, and 0 in the next row goes up
    // to 1.
    QTest::newRow("30 rounds") << R"({"rounds":30})" << std::optional<int>() << 15 << 32;
    QTest::newRow("0 rounds") << R"({"rounds":0})" << std::optional<int>() << 1 << 32;
    // Without stored rounds, the number of players less one is used: 6 players give 5 rounds.
    QTest::newRow("missing with 6 players") << "{}" << std::optional<int>(6) << 5 << 32;
    // Three players are too few for a suggestion, so the result is the same 7 as with no player
    // count at all.
    QTest::newRow("missing with 3 players") << "{}" << std::optional<int>(3) << 7 << 32;
    QTest::newRow("missing without players") << "{}" << std::optional<int>() << 7 << 32;
    // 40 - 1 = 39 goes past the limit, so the suggestion stops at 15.
    QTest::newRow("missing with 40 players") << "{}" << std::optional<int>(40) << 15 << 32;
    QTest::newRow("stored beats the suggestion")
        << R"({"rounds":4})" << std::optional<int>(10) << 4 << 32;
    // 30 is not a target on offer and reads as 32, whereas the 48 of the next row is kept.
    QTest::newRow("target 30") << R"({"target_score":30})" << std::optional<int>() << 7 << 32;
    QTest::newRow("target 48") << R"({"target_score":48})" << std::optional<int>() << 7 << 48;
  }

  void americanoOpens() {
    QFETCH(QString, stored);
    QFETCH(std::optional<int>, players);
    QFETCH(int, rounds);
    QFETCH(int, targetScore);
    const AmericanoSettings read = AmericanoSettings::read(parsed(stored), players);
    QCOMPARE(read.rounds, rounds);
    QCOMPARE(read.targetScore, targetScore);
  }

  void americanoValuesOutsideTheOffer() {
    const AmericanoSettings read = AmericanoSettings::read(
        parsed(R"({"scoring_mode":"relay","points_per_game":5,"match_duration_minutes":50,
                   "games_per_match":12,"rest_between_rounds_minutes":7,
                   "tie_break_policy":"coin","golden_point":false,"games_with_tiebreak":true})"),
        std::nullopt);
    // The scoring mode is the exception: an unknown one stays as stored and is written back, while
    // the unknown tie-break policy below is replaced.
    QCOMPARE(read.scoringMode, QStringLiteral("relay"));
    QCOMPARE(read.pointsPerGame, 1);
    QCOMPARE(read.matchDurationMinutes, 25);
    QCOMPARE(read.gamesPerMatch, 6);
    QCOMPARE(read.restBetweenRoundsMinutes, 4);
    QCOMPARE(read.tieBreakPolicy, QStringLiteral("golden_point"));
    QVERIFY(!read.goldenPoint);
    QVERIFY(read.gamesWithTiebreak);
    const QJsonObject written = read.toJson();
    // Eight keys were stored and ten are written, because values the map left out are written as
    // well.
    QCOMPARE(written.keys().size(), 10);
    QCOMPARE(written.value("scoring_mode").toString(), QStringLiteral("relay"));
  }

  void suggestionCard_data() {
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("suggested");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QString>("text");
    // A player partners each of the others once, one per round, so 10 players need 10 - 1 = 9
    // rounds and 7 fall short.
    QTest::newRow("10 players, 7 rounds")
        << 10 << 7 << 9 << false
        << "Sugerido para 10 jugadores: 9 rondas (N-1). Hoy tenés 7, no alcanza para que "
           "jueguen todos contra todos.";
    // 8 players need 7 rounds, and any number from there up counts as complete, 12 included.
    QTest::newRow("8 players, 12 rounds")
        << 8 << 12 << 7 << true
        << "Americano completo: con 8 jugadores y 12 rondas, cada jugador juega con cada otro "
           "como compañero al menos una vez.";
    // 20 players would need 19 rounds but 15 is the most allowed. Completeness is measured against
    // the limited number, so 15 counts as complete even though the text still names the 19.
    QTest::newRow("20 players, 15 rounds")
        << 20 << 15 << 15 << true
        << "Con 20 jugadores, un americano completo necesitaría 19 rondas. El tope actual es 15 "
           "(cada jugador juega con 15 compañeros distintos).";
  }

  void suggestionCard() {
    QFETCH(int, players);
    QFETCH(int, current);
    QFETCH(int, suggested);
    QFETCH(bool, complete);
    QFETCH(QString, text);
    const std::optional<RoundsSuggestion> suggestion = RoundsSuggestion::forPlayers(players);
    // An empty optional ends the row here, before the arrow operators below reach into it.
    QVERIFY(suggestion);
    QCOMPARE(suggestion->rounds, suggested);
    QCOMPARE(suggestion->completeWith(current), complete);
    QCOMPARE(suggestion->text(current), text);
  }

  void noSuggestionBelowFourPlayers() {
    QVERIFY(!RoundsSuggestion::forPlayers(std::nullopt));
    QVERIFY(!RoundsSuggestion::forPlayers(3));
    QVERIFY(RoundsSuggestion::forPlayers(4));
    // 16 players need 15 rounds, exactly the limit, so nothing is cut. With 17 the need is 16, the
    // first number to go over.
    QVERIFY(!RoundsSuggestion::forPlayers(16)->capped);
    QVERIFY(RoundsSuggestion::forPlayers(17)->capped);
  }
};

// The guiless main creates no QApplication, so a test that builds a widget cannot be added to this
// class.
QTEST_GUILESS_MAIN(TestScoringModels)
#include "test_scoring_models.moc"
