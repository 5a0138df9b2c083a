/*
 * Checks the plain-data half of tournament setup: the table of kinds, the default settings per
 * kind, playoff phase names, the hint on how group winners fill a draw, and the typed settings
 * that read a JSON map and write one back. The data-driven tests pair a function of rows with a
 * function that fetches one row and compares. The rest follow a value through read, change and
 * toJson, asserting which stored values survive, which are replaced and which keys are left out.
 * No widget is built and no state is shared, so the tests can run in any order.
 */
#include "screens/tournaments/elimination_settings.h"
#include "screens/tournaments/phase_formats.h"
#include "screens/tournaments/playoff_composition.h"
#include "screens/tournaments/round_robin_settings.h"
#include "screens/tournaments/tournament_kinds.h"
#include "screens/tournaments/tournament_phases.h"
#include "screens/tournaments/tournament_settings.h"
#include "support/test_waits.h"

#include <QCborValue>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <optional>

// QTest::addColumn and QFETCH carry values through QMetaType, which has to know this type before
// displayName_data uses it. The macro belongs at global scope, so it stays outside the unnamed
// namespace.
Q_DECLARE_METATYPE(std::optional<QJsonObject>)

namespace {

// Malformed JSON raises no error here: fromJson returns a null document and object() gives an
// empty map. A typo in a literal therefore shows up as a comparison against {}.
QJsonObject parsed(const char *json) {
  return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Filled into the %1 of the expected maps below. JSON arrays compare in order, so this also fixes
// the default priority of the tiebreakers.
const char *allFive = R"(["wins","head_to_head","sets_diff","games_diff","manual"])";

} // namespace

class TestSettingsMap : public QObject {
  Q_OBJECT

private slots:
  void kindsTableInOrder() {
    QStringList values;
    for (const TournamentKindInfo &info : kTournamentKinds) {
      values << info.value;
      QVERIFY(!info.description.isEmpty());
    }
    QCOMPARE(values, QStringList({"single_elimination", "groups_playoff", "americano", "league",
                                  "super_n"}));
    // The result is dereferenced without a check, which holds because the comparison above has
    // already returned from the test if this value is missing from the table.
    QCOMPARE(findTournamentKind("groups_playoff")->label, QStringLiteral("Grupos + Eliminatoria"));
    // The lookup is case-sensitive: "americano" is in the table, "Americano" is not.
    QVERIFY(!findTournamentKind("Americano"));
    // A kind outside the table is labelled with its own key and borrows the single elimination
    // icon, so a screen still has something to draw.
    QCOMPARE(tournamentKindLabel("round_robin"), QStringLiteral("round_robin"));
    QCOMPARE(tournamentKindIcon("round_robin"), tournamentKindIcon("single_elimination"));
    QCOMPARE(tournamentKindIcon("round_robin"), QStringLiteral("emoji_events"));
    QSet<QString> icons;
    for (const TournamentKindInfo &info : kTournamentKinds) {
      icons.insert(info.icon);
    }
    // The set drops repeats, so five entries for five kinds means that no two kinds share an icon.
    QCOMPARE(icons.size(), 5);
  }

  void displayName_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<std::optional<QJsonObject>>("settings");
    QTest::addColumn<QString>("name");
    // Only a whole, non-zero JSON number replaces the N. The rows below cover what falls back to
    // "Super N": 0, the text "10", 10.5 and an absent map.
    QTest::newRow("super 10") << "super_n" << std::optional(parsed(R"({"pairs_count":10})"))
                              << "Super 10";
    QTest::newRow("zero pairs") << "super_n" << std::optional(parsed(R"({"pairs_count":0})"))
                                << "Super N";
    QTest::newRow("pairs as text")
        << "super_n" << std::optional(parsed(R"({"pairs_count":"10"})")) << "Super N";
    QTest::newRow("pairs as fraction")
        << "super_n" << std::optional(parsed(R"({"pairs_count":10.5})")) << "Super N";
    QTest::newRow("no map") << "super_n" << std::optional<QJsonObject>() << "Super N";
    // The count matters to super_n alone; a league that carries the same key is still "Liga".
    QTest::newRow("league") << "league" << std::optional(parsed(R"({"pairs_count":10})")) << "Liga";
    QTest::newRow("unknown kind") << "round_robin" << std::optional<QJsonObject>() << "round_robin";
  }

  void displayName() {
    QFETCH(QString, kind);
    QFETCH(std::optional<QJsonObject>, settings);
    QFETCH(QString, name);
    QCOMPARE(tournamentDisplayName(kind, settings), name);
  }

  void defaults_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");
    // The line breaks and spaces inside these raw strings don't matter, because the test compares
    // parsed objects and not text.
    QTest::newRow("single_elimination")
        << "single_elimination"
        << R"({"draw_size":16,"third_place":false,"golden_point":true,"seeding":"ranking",
              "sets":{"best_of":3,"tiebreak":true,"super_tiebreak":true},"byes_auto":true})";
    QTest::newRow("groups_playoff") << "groups_playoff"
                                    << QStringLiteral(R"({"group_size":4,"qualifiers_per_group":2,
              "points":{"win":2,"loss":0,"bonus":0},"tiebreakers":%1,"golden_point":true,
              "group_sets":{"best_of":1,"tiebreak":true,"super_tiebreak":false},
              "playoff":{"draw_size":8,"auto_crossings":true,"third_place":false,
                         "sets":{"best_of":3,"tiebreak":true,"super_tiebreak":true}}})")
                                           .arg(allFive);
    QTest::newRow("americano")
        << "americano"
        << R"({"rounds":7,"scoring_mode":"games","points_per_game":1,"target_score":32,
              "match_duration_minutes":25,"games_per_match":6,"golden_point":true,
              "rest_between_rounds_minutes":4,"tie_break_policy":"golden_point",
              "games_with_tiebreak":false})";
    QTest::newRow("league") << "league"
                            << QStringLiteral(R"({"mode":"single",
              "points":{"win":2,"loss":0,"bonus":0},"tiebreakers":%1,"golden_point":true,
              "sets":{"best_of":3,"tiebreak":true,"super_tiebreak":true}})")
                                   .arg(allFive);
    QTest::newRow("super_n") << "super_n"
                             << QStringLiteral(R"({"pairs_count":8,"mode":"single",
              "game_points":4,"set_games":6,"golden_point":true,
              "sets":{"best_of":1,"tiebreak":true,"super_tiebreak":false},
              "points":{"win":2,"loss":0,"bonus":0},"tiebreakers":%1})")
                                    .arg(allFive);
    // An unknown kind gets an empty map, so the integer loop in the test has nothing to visit for
    // this row.
    QTest::newRow("unknown") << "round_robin"
                             << "{}";
  }

  void defaults() {
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    const QJsonObject defaults = defaultSettingsFor(kind);
    QCOMPARE(defaults, QJsonDocument::fromJson(expected.toUtf8()).object());
    // Integers travel as integers, never as fractions.
    for (const QString &key : defaults.keys()) {
      // isDouble() is true of JSON numbers in general, whole or not, so the value is turned into
      // CBOR, which has a separate integer type. Only top-level keys are visited; numbers inside
      // "sets" or "points" are covered by the comparison above alone.
      if (defaults.value(key).isDouble()) {
        QVERIFY2(QCborValue::fromJsonValue(defaults.value(key)).isInteger(), qPrintable(key));
      }
    }
  }

  void defaultsAreFreshEveryCall() {
    QJsonObject first = defaultSettingsFor("groups_playoff");
    // toObject() returns a copy, so the changed playoff map has to be inserted back into first.
    // The second call must still give 8 and five tiebreakers, which would fail if the defaults
    // were kept in one shared, editable object.
    QJsonObject playoff = first.value("playoff").toObject();
    playoff.insert("draw_size", 2);
    first.insert("playoff", playoff);
    first.insert("tiebreakers", QJsonArray{"manual"});
    const QJsonObject second = defaultSettingsFor("groups_playoff");
    QCOMPARE(second.value("playoff").toObject().value("draw_size").toInt(), 8);
    QCOMPARE(second.value("tiebreakers").toArray().size(), 5);
    // The defaults leave the number of groups out; groupsReadAndWrite shows that reading them
    // still yields 4.
    QVERIFY(!second.contains("groups_count"));
  }

  void phases_data() {
    QTest::addColumn<int>("drawSize");
    QTest::addColumn<bool>("thirdPlace");
    QTest::addColumn<QStringList>("phases");
    QTest::newRow("8 with third place")
        << 8 << true << QStringList{"Cuartos", "Semifinal", "Final", "Tercer puesto"};
    // With two pairs there is no semifinal and so no losers to play for third place: the flag is
    // ignored.
    QTest::newRow("2 with third place") << 2 << true << QStringList{"Final"};
    QTest::newRow("2") << 2 << false << QStringList{"Final"};
    // Halving in whole numbers goes 12, 6, 3, 1, which is three steps and so the same three names
    // as a draw of 8.
    QTest::newRow("12 halved") << 12 << false << QStringList{"Cuartos", "Semifinal", "Final"};
    QTest::newRow("16 with third place")
        << 16 << true << QStringList{"Octavos", "Cuartos", "Semifinal", "Final", "Tercer puesto"};
    QTest::newRow("64") << 64 << false << QStringList{"Treintaidosavos", "Dieciseisavos", "Octavos",
                                                      "Cuartos",         "Semifinal",     "Final"};
    // The named rounds reach back to 64 pairs. The extra round of 128 comes first and is named by
    // its number.
    QTest::newRow("128 counts its first round")
        << 128 << false << QStringList{"Ronda 1", "Treintaidosavos", "Dieciseisavos", "Octavos",
                                       "Cuartos", "Semifinal",       "Final"};
    // A draw below 2 has no match to play, so the list is empty even when third place is asked
    // for.
    QTest::newRow("1") << 1 << true << QStringList{};
    QTest::newRow("0") << 0 << true << QStringList{};
  }

  void phases() {
    QFETCH(int, drawSize);
    QFETCH(bool, thirdPlace);
    QFETCH(QStringList, phases);
    QCOMPARE(playoffPhaseNames(drawSize, thirdPlace), phases);
  }

  // An editor's map over a tournament whose draw the service already made keeps the draw and
  // anything else it does not own, and loses only what it owns and no longer writes.
  void editedMapKeepsWhatTheEditorDoesNotOwn() {
    const QJsonObject previous =
        parsed(R"({"draw_size":16,"byes_auto":true,"bracket":{"rounds":[1,2]},"extra":"x"})");
    // The last argument lists the owned keys. draw_size is owned and written, so 16 becomes 8;
    // byes_auto is owned but not written, so it goes; bracket and extra are not listed and stay.
    const QJsonObject merged =
        settingsOver(previous, parsed(R"({"draw_size":8})"), {"draw_size", "byes_auto"});
    QCOMPARE(merged, parsed(R"({"draw_size":8,"bracket":{"rounds":[1,2]},"extra":"x"})"));
  }

  void compositionHint_data() {
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("qualifiers");
    QTest::addColumn<int>("drawSize");
    QTest::addColumn<QString>("hint");
    QTest::newRow("4 of 2 fill 8") << 4 << 2 << 8 << "";
    // 3 groups of 2 give 6 pairs, and the largest full draw below that is 4. The 2 pairs too many
    // mean 2 extra matches with 4 pairs in them, which leaves 6 - 4 = 2 going straight in.
    QTest::newRow("3 of 2 into 8")
        << 3 << 2 << 8
        << "Clasifican 6 parejas: 2 entran directo al cuadro de 4 y 4 juegan 2 partidos de "
           "repechaje.";
    // 10 pairs don't fit the chosen 8, yet the arithmetic is the same: 10 - 8 = 2 matches, 4 pairs
    // playing them and 6 direct.
    QTest::newRow("5 of 2 into 8 needs 16")
        << 5 << 2 << 8
        << "Clasifican 10 parejas: 6 entran directo al cuadro de 8 y 4 juegan 2 partidos de "
           "repechaje.";
    // 3 pairs over a draw of 2 leave one extra match, so the text changes to the singular "1
    // partido".
    QTest::newRow("3 of 1 into 2 needs 4")
        << 3 << 1 << 2
        << "Clasifican 3 parejas: 1 entran directo al cuadro de 2 y 2 juegan 1 partido de "
           "repechaje.";
    // 2 pairs are already a power of two, so no extra match is needed and the hint is about the
    // size of the draw instead.
    QTest::newRow("2 of 1 into 8")
        << 2 << 1 << 8
        << "El cuadro de 8 queda grande para los 2 clasificados: todos pasan directo con bye y "
           "sobran lugares. Conviene achicar el cuadro.";
    QTest::newRow("2 of 2 fill 4") << 2 << 2 << 4 << "";
    QTest::newRow("one qualifier") << 1 << 1 << 8 << "";
  }

  void compositionHint() {
    QFETCH(int, groups);
    QFETCH(int, qualifiers);
    QFETCH(int, drawSize);
    QFETCH(QString, hint);
    // The hint is optional; value_or lets a row state its expectation as plain text when there is
    // none.
    QCOMPARE(playoffCompositionHint(groups, qualifiers, drawSize).value_or(QString()), hint);
  }

  void phaseFormatsFollowTheDraw() {
    PhaseFormats formats(8, true, parsed(R"({"Cuartos":{"best_of":5},"Octavos":{"best_of":1}})"));
    // A stored phase outside the draw is not handed out.
    QCOMPARE(formats.roundSets(), parsed(R"({"Cuartos":{"best_of":5}})"));
    // Switching a phase on with an empty map starts it at best of 3 with both tie-breaks, while a
    // map with content, as for "Tercer puesto" below, is taken as given.
    formats.switchOn("Semifinal", QJsonObject());
    QCOMPARE(formats.formatOf("Semifinal"),
             parsed(R"({"best_of":3,"tiebreak":true,"super_tiebreak":true})"));
    formats.switchOn("Tercer puesto", parsed(R"({"best_of":1,"set_games":4})"));
    QCOMPARE(formats.formatOf("Tercer puesto"), parsed(R"({"best_of":1,"set_games":4})"));
    // setDraw returns whether the phases changed. Going from 8 to 4 removes "Cuartos" and its
    // format with it; dropping third place then removes that format too, and repeating the same
    // draw returns false.
    QVERIFY(formats.setDraw(4, true));
    QCOMPARE(formats.phases(), QStringList({"Semifinal", "Final", "Tercer puesto"}));
    QVERIFY(!formats.roundSets().contains("Cuartos"));
    QVERIFY(formats.setDraw(4, false));
    QCOMPARE(formats.roundSets().keys(), QStringList({"Semifinal"}));
    QVERIFY(!formats.setDraw(4, false));
    formats.switchOff("Semifinal");
    QCOMPARE(formats.roundSets(), QJsonObject());
  }

  void singleElimKeepsAStoredDraw() {
    // 12 is kept although it is no power of two, but a seeding that is not recognised is read as
    // "ranking".
    SingleElimSettings read = SingleElimSettings::read(
        parsed(R"({"draw_size":12,"seeding":"by_age","byes_auto":true,"bracket":{}})"));
    QCOMPARE(read.drawSize, 12);
    QCOMPARE(read.seeding, QStringLiteral("ranking"));
    QCOMPARE(seedingHelper(read.seeding),
             QStringLiteral("Los cabezas de serie quedan separados en el cuadro según su "
                            "ranking de categoría. Estándar APA."));
    const QJsonObject written = read.toJson();
    QCOMPARE(written, parsed(R"({"draw_size":12,"third_place":false,"golden_point":true,
                                 "seeding":"ranking","sets":{}})"));
    // byes_auto is listed as a key but is not written above. Passed to settingsOver, such a list
    // removes the stored value, whereas bracket, not being owned, would stay.
    QVERIFY(SingleElimSettings::keys().contains("byes_auto"));
    // round_sets was absent from the map written above and appears only once a phase has a format
    // of its own.
    read.roundSets = parsed(R"({"Final":{"best_of":5}})");
    QCOMPARE(read.toJson().value("round_sets").toObject(), read.roundSets);
  }

  void groupsReadAndWrite() {
    GroupsPlayoffSettings read = GroupsPlayoffSettings::read(defaultSettingsFor("groups_playoff"));
    QCOMPARE(read.groupsCount, 4);
    const QJsonObject written = read.toJson();
    QCOMPARE(written.value("groups_count").toInt(), 4);
    // The stored playoff also had auto_crossings; it is read without complaint and not written
    // back.
    QCOMPARE(written.value("playoff").toObject(), parsed(R"({"draw_size":8,"third_place":false,
                        "sets":{"best_of":3,"tiebreak":true,"super_tiebreak":true}})"));
    QVERIFY(!written.contains("group_windows"));
    QVERIFY(GroupsPlayoffSettings::keys().contains("group_windows"));

    // No more pairs can qualify than a group holds, so 6 out of a group of 4 is read as 4.
    QCOMPARE(GroupsPlayoffSettings::read(parsed(R"({"group_size":4,"qualifiers_per_group":6})"))
                 .qualifiers,
             4);
    GroupsPlayoffSettings seven = GroupsPlayoffSettings::read(parsed(R"({"group_size":7})"));
    QCOMPARE(seven.toJson().value("group_size").toInt(), 7);
    QCOMPARE(seven.groupSets, parsed(R"({"best_of":1})"));
    seven.qualifiers = 5;
    // Shrinking the group applies the same limit: 5 qualifiers become 3. Assigning the field
    // directly, as above, does not go through setGroupSize.
    seven.setGroupSize(3);
    QCOMPARE(seven.qualifiers, 3);
  }

  void roundRobinReadAndWrite() {
    // An unrecognised mode is written back as it was. Missing points and sets stay empty maps,
    // while missing tiebreakers become the full list.
    const LeagueSettings league = LeagueSettings::read(parsed(R"({"mode":"triple"})"));
    QCOMPARE(league.toJson(),
             QJsonDocument::fromJson(QStringLiteral(R"({"mode":"triple","points":{},
                 "tiebreakers":%1,"golden_point":true,"sets":{}})")
                                         .arg(allFive)
                                         .toUtf8())
                 .object());

    const SuperNSettings defaults = SuperNSettings::read(defaultSettingsFor("super_n"));
    // The defaults hold set_games only at the top level; reading copies that 6 into the sets map,
    // where the rest of the code looks for it.
    QCOMPARE(defaults.sets.value("set_games").toInt(), 6);
    QCOMPARE(defaults.toJson().value("set_games").toInt(), 6);
    SuperNSettings stored =
        SuperNSettings::read(parsed(R"({"pairs_count":9,"game_points":3,"set_games":5,
                                        "sets":{"best_of":3,"set_games":4}})"));
    QCOMPARE(stored.pairsCount, 9);
    // A stored game_points of 3 is read as 4.
    QCOMPARE(stored.gamePoints, 4);
    // The sets' own games win over the top-level copy.
    QCOMPARE(stored.toJson().value("set_games").toInt(), 4);
    // Once the sets map has no set_games, toJson writes 6. Neither the 5 stored at the top level
    // nor the earlier 4 is remembered.
    stored.sets = parsed(R"({"best_of":1})");
    QCOMPARE(stored.toJson().value("set_games").toInt(), 6);
  }
};

// The guiless main creates a QCoreApplication, so no display is needed. The moc include has to
// follow, because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestSettingsMap)
#include "test_settings_map.moc"
