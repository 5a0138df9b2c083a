#include "screens/tournaments/tournament_kinds.h"
#include "screens/tournaments/tournament_phases.h"
#include "screens/tournaments/tournament_settings.h"
#include "support/test_waits.h"

#include <QCborValue>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <optional>

Q_DECLARE_METATYPE(std::optional<QJsonObject>)

namespace {

QJsonObject parsed(const char *json) {
  return QJsonDocument::fromJson(QByteArray(json)).object();
}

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
    QCOMPARE(findTournamentKind("groups_playoff")->label, QStringLiteral("Grupos + Eliminatoria"));
    QVERIFY(!findTournamentKind("Americano"));
    QCOMPARE(tournamentKindLabel("round_robin"), QStringLiteral("round_robin"));
    QCOMPARE(tournamentKindIcon("round_robin"), tournamentKindIcon("single_elimination"));
    QCOMPARE(tournamentKindIcon("round_robin"), QStringLiteral("emoji_events"));
    QSet<QString> icons;
    for (const TournamentKindInfo &info : kTournamentKinds) {
      icons.insert(info.icon);
    }
    QCOMPARE(icons.size(), 5);
  }

  void displayName_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<std::optional<QJsonObject>>("settings");
    QTest::addColumn<QString>("name");
    QTest::newRow("super 10") << "super_n" << std::optional(parsed(R"({"pairs_count":10})"))
                              << "Super 10";
    QTest::newRow("zero pairs") << "super_n" << std::optional(parsed(R"({"pairs_count":0})"))
                                << "Super N";
    QTest::newRow("pairs as text")
        << "super_n" << std::optional(parsed(R"({"pairs_count":"10"})")) << "Super N";
    QTest::newRow("pairs as fraction")
        << "super_n" << std::optional(parsed(R"({"pairs_count":10.5})")) << "Super N";
    QTest::newRow("no map") << "super_n" << std::optional<QJsonObject>() << "Super N";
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
      if (defaults.value(key).isDouble()) {
        QVERIFY2(QCborValue::fromJsonValue(defaults.value(key)).isInteger(), qPrintable(key));
      }
    }
  }

  void defaultsAreFreshEveryCall() {
    QJsonObject first = defaultSettingsFor("groups_playoff");
    QJsonObject playoff = first.value("playoff").toObject();
    playoff.insert("draw_size", 2);
    first.insert("playoff", playoff);
    first.insert("tiebreakers", QJsonArray{"manual"});
    const QJsonObject second = defaultSettingsFor("groups_playoff");
    QCOMPARE(second.value("playoff").toObject().value("draw_size").toInt(), 8);
    QCOMPARE(second.value("tiebreakers").toArray().size(), 5);
    QVERIFY(!second.contains("groups_count"));
  }

  void phases_data() {
    QTest::addColumn<int>("drawSize");
    QTest::addColumn<bool>("thirdPlace");
    QTest::addColumn<QStringList>("phases");
    QTest::newRow("8 with third place")
        << 8 << true << QStringList{"Cuartos", "Semifinal", "Final", "Tercer puesto"};
    QTest::newRow("2 with third place") << 2 << true << QStringList{"Final"};
    QTest::newRow("2") << 2 << false << QStringList{"Final"};
    QTest::newRow("12 halved") << 12 << false << QStringList{"Cuartos", "Semifinal", "Final"};
    QTest::newRow("16 with third place")
        << 16 << true << QStringList{"Octavos", "Cuartos", "Semifinal", "Final", "Tercer puesto"};
    QTest::newRow("64") << 64 << false << QStringList{"Treintaidosavos", "Dieciseisavos", "Octavos",
                                                      "Cuartos",         "Semifinal",     "Final"};
    QTest::newRow("128 counts its first round")
        << 128 << false << QStringList{"Ronda 1", "Treintaidosavos", "Dieciseisavos", "Octavos",
                                       "Cuartos", "Semifinal",       "Final"};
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
    const QJsonObject merged =
        settingsOver(previous, parsed(R"({"draw_size":8})"), {"draw_size", "byes_auto"});
    QCOMPARE(merged, parsed(R"({"draw_size":8,"bracket":{"rounds":[1,2]},"extra":"x"})"));
  }
};

QTEST_GUILESS_MAIN(TestSettingsMap)
#include "test_settings_map.moc"
