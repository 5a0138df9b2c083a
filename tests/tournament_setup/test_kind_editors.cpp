/*
 * Operates the settings forms of the tournament kinds as a person would and checks the JSON map
 * that each one writes back. Most tests build a form from stored settings, attach a QSignalSpy to
 * KindSettingsEditor::changed, work one control and read the map the signal carried through
 * emitted(). The order matters: the spy has to exist before the control is worked, and emitted()
 * takes the last signal unless it is given an index. One table-driven test also hands the same
 * settings to resolveMatchFormat, to compare the form with the format used by the result sheet.
 */
#include "core/theme/app_theme.h"
#include "editor_test_helpers.h"
#include "models/tournament_match_records.h"
#include "models/tournament_records.h"
#include "screens/tournaments/americano_settings_form.h"
#include "screens/tournaments/detail/match_format.h"
#include "screens/tournaments/detail/result_sets.h"
#include "screens/tournaments/groups_playoff_settings_form.h"
#include "screens/tournaments/kind_settings_editor_for.h"
#include "screens/tournaments/league_settings_form.h"
#include "screens/tournaments/phase_format_row.h"
#include "screens/tournaments/playoff_phase_format_editor.h"
#include "screens/tournaments/sets_config_editor.h"
#include "screens/tournaments/single_elim_settings_form.h"
#include "screens/tournaments/super_n_settings_form.h"
#include "screens/tournaments/tournament_settings.h"
#include "support/find_child.h"
#include "support/test_waits.h"
#include "widgets/chip.h"
#include "widgets/segmented_button.h"
#include "widgets/switch_tile.h"
#include "widgets/value_drop_down.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

namespace {

// A missing "playoff" key, or one that holds no object, gives an empty object, so a contains() on
// the result is simply false.
QJsonObject playoffOf(const QJsonObject &settings) {
  return settings.value("playoff").toObject();
}

// Switches a phase's own format on or off as a person does.
void switchPhase(PlayoffPhaseFormatEditor *editor, const QString &phase, bool on) {
  // A phase without a row marks the test as failed and returns from this helper alone; the lines
  // after the call in the test still run.
  PhaseFormatRow *row = editor->rowOf(phase);
  QVERIFY2(row, qPrintable(phase));
  row->toggle()->setChecked(on);
}

// The sets editor of a phase in the kind's form: "groups" or "playoff" in groups with playoff,
// else the form's only one.
SetsConfigEditor *phaseEditor(KindSettingsEditor *form, const QString &phase) {
  // Each cast gives null for a form of another class, so the kinds are tried in turn until one
  // fits.
  if (auto *groups = qobject_cast<GroupsPlayoffSettingsForm *>(form)) {
    // Only the exact word "groups" leads to the group stage; any other phase name gets the
    // playoff's editor.
    return phase == u"groups" ? groups->groupSetsEditor() : groups->playoffSetsEditor();
  }
  if (auto *league = qobject_cast<LeagueSettingsForm *>(form)) {
    return league->setsEditor();
  }
  if (auto *single = qobject_cast<SingleElimSettingsForm *>(form)) {
    return single->setsEditor();
  }
  if (auto *superN = qobject_cast<SuperNSettingsForm *>(form)) {
    return superN->setsEditor();
  }
  // A form of none of these classes, or a null one, ends here, so the caller has to check the
  // pointer before using it.
  return nullptr;
}

// "6-4,4-6,10-8": the result sheet's lines as typed.
QList<SetRowText> typedInto(const MatchFormat &format, const QString &result) {
  // The format decides how many lines there are. The loop below stops at the shorter of the two
  // lists: sets typed beyond the last row are ignored, and rows without text keep what
  // initialSetRows gave them.
  QList<SetRowText> rows = initialSetRows(format, std::nullopt);
  const QStringList sets = result.split(QLatin1Char(','));
  for (int index = 0; index < sets.size() && index < rows.size(); ++index) {
    // Fields count from 0, so "10-8" puts "10" in a and "8" in b. A set without a dash leaves b
    // empty.
    rows[index].a = sets[index].section(QLatin1Char('-'), 0, 0);
    rows[index].b = sets[index].section(QLatin1Char('-'), 1, 1);
  }
  return rows;
}

} // namespace

class TestKindEditors : public QObject {
  Q_OBJECT

private slots:
  // Qt Test calls this once before the first test, so every form below is built with the theme
  // already applied.
  void initTestCase() { applyAppTheme(*qApp); }

  void factoryMakesTheKindsEditor() {
    // The two lists are matched by position: a new kind needs its name and its class at the same
    // index.
    const QStringList kinds{"single_elimination", "groups_playoff", "americano", "league",
                            "super_n"};
    const QStringList classes{"SingleElimSettingsForm", "GroupsPlayoffSettingsForm",
                              "AmericanoSettingsForm", "LeagueSettingsForm", "SuperNSettingsForm"};
    for (int index = 0; index < kinds.size(); ++index) {
      // No parent is passed, so the unique_ptr has to delete the editor at the end of each turn.
      std::unique_ptr<KindSettingsEditor> editor(
          kindSettingsEditorFor(kinds.at(index), defaultSettingsFor(kinds.at(index)), 8));
      QVERIFY(editor);
      // QCOMPARE compares C strings by their text and not by their address, which is why the class
      // name can be held against the temporary that qPrintable makes.
      QCOMPARE(editor->metaObject()->className(), qPrintable(classes.at(index)));
      // Untouched, an editor leaves the map as it was.
      QCOMPARE(editor->settings(), defaultSettingsFor(kinds.at(index)));
    }
    // "round_robin" has no editor, and the factory answers with null rather than with some general
    // form.
    QVERIFY(!kindSettingsEditorFor("round_robin", QJsonObject(), std::nullopt));
  }

  void singleElimPhasesFollowTheDraw_data() {
    QTest::addColumn<int>("drawSize");
    QTest::addColumn<bool>("thirdPlace");
    QTest::addColumn<QStringList>("phases");
    // The names are expected in playing order with the third place at the end, because the lists
    // are compared element by element.
    QTest::newRow("16 with third place")
        << 16 << true << QStringList{"Octavos", "Cuartos", "Semifinal", "Final", "Tercer puesto"};
    QTest::newRow("4") << 4 << false << QStringList{"Semifinal", "Final"};
    // The third place adds one name whatever the draw: 4 gives two phases without it and three
    // with it.
    QTest::newRow("4 with third place")
        << 4 << true << QStringList{"Semifinal", "Final", "Tercer puesto"};
    // 12 is not a power of two. It shows the phases a draw of 8 has, starting at "Cuartos", since
    // its first full round is the one with 8 pairs.
    QTest::newRow("stored 12") << 12 << false << QStringList{"Cuartos", "Semifinal", "Final"};
  }

  void singleElimPhasesFollowTheDraw() {
    QFETCH(int, drawSize);
    QFETCH(bool, thirdPlace);
    QFETCH(QStringList, phases);
    QJsonObject stored = defaultSettingsFor("single_elimination");
    stored.insert("draw_size", drawSize);
    stored.insert("third_place", thirdPlace);
    SingleElimSettingsForm form(stored);
    QCOMPARE(form.phaseEditor()->shownPhases(), phases);
    // The box has to show a stored 12 as 12; rounding it to 8 or 16 would change the draw at the
    // next edit.
    QCOMPARE(form.drawSizeBox()->value().toInt(), drawSize);
  }

  // A draw the service already made survives an edit; "byes_auto" does not.
  void singleElimEditKeepsADrawOfTwelveAndTheBracket() {
    QJsonObject stored = defaultSettingsFor("single_elimination");
    stored.insert("draw_size", 12);
    stored.insert("seeding", "by_age");
    stored.insert("bracket", parsed(R"({"rounds":[["a","b"]]})"));
    SingleElimSettingsForm form(stored);
    QSignalSpy changed(&form, &KindSettingsEditor::changed);
    // The stored "by_age" shows as "ranking", and the help text belongs to the value shown, not to
    // the one stored.
    QCOMPARE(form.seedingBox()->value().toString(), QStringLiteral("ranking"));
    QVERIFY(form.seedingHelpLabel()->text().startsWith("Los cabezas de serie"));
    pick(form.seedingBox(), QStringLiteral("random"));
    QCOMPARE(form.seedingHelpLabel()->text(),
             QStringLiteral("Sorteo aleatorio sin sembrar. Lo más usado en torneos sociales."));
    // pick moves the index and then emits activated itself, because setCurrentIndex does not emit
    // it. The form still has to report a single change for the two steps.
    QCOMPARE(changed.count(), 1);
    const QJsonObject written = emitted(changed);
    QCOMPARE(written.value("draw_size").toInt(), 12);
    QCOMPARE(written.value("seeding").toString(), QStringLiteral("random"));
    QVERIFY(!written.contains("byes_auto"));
    // No phase has a format of its own here, and the key is then left out instead of being written
    // as an empty object.
    QVERIFY(!written.contains("round_sets"));
    // The bracket is compared whole, so a change inside it fails the test as much as its loss
    // would.
    QCOMPARE(written.value("bracket").toObject(), stored.value("bracket").toObject());
  }

  void singleElimThirdPlaceOffDropsItsFormat() {
    QJsonObject stored = defaultSettingsFor("single_elimination");
    stored.insert("draw_size", 8);
    stored.insert("third_place", true);
    SingleElimSettingsForm form(stored);
    QSignalSpy changed(&form, &KindSettingsEditor::changed);
    // isVisibleTo(&form) tells whether the label would be seen if the form were shown. isVisible()
    // would be false in any case, as the test never shows the form.
    QVERIFY(form.thirdPlaceReminderLabel()->isVisibleTo(&form));
    QVERIFY(form.thirdPlaceReminderLabel()->text().contains("\"3P\""));
    switchPhase(form.phaseEditor(), "Tercer puesto", true);
    // Comparing the full list of keys also proves that the phases left alone got no entry.
    QCOMPARE(emitted(changed).value("round_sets").toObject().keys(), QStringList{"Tercer puesto"});
    // The phase starts from the general format of the draw.
    QCOMPARE(emitted(changed).value("round_sets").toObject().value("Tercer puesto").toObject(),
             stored.value("sets").toObject());

    // Removing the phase also has to remove the format it was given above; otherwise the map would
    // keep a format for a match that is no longer played.
    form.thirdPlaceTile()->setChecked(false);
    QVERIFY(!form.thirdPlaceReminderLabel()->isVisibleTo(&form));
    // Two maps: the change itself, then the one without the phase that left.
    QCOMPARE(changed.count(), 3);
    // Index 0 is the signal of the phase switched on earlier, so the two maps of this change are 1
    // and 2. Whoever keeps the last map ends up without the dropped format.
    QVERIFY(emitted(changed, 1).contains("round_sets"));
    QVERIFY(!emitted(changed, 2).contains("round_sets"));
    QCOMPARE(form.phaseEditor()->shownPhases(), QStringList({"Cuartos", "Semifinal", "Final"}));
  }

  void groupsHelpAndCompositionHint() {
    GroupsPlayoffSettingsForm form(defaultSettingsFor("groups_playoff"));
    QCOMPARE(form.groupsCountBox()->value().toInt(), 4);
    QCOMPARE(form.qualifiersHelpLabel()->text(),
             QStringLiteral("Total al playoff: 4 × 2 = 8 parejas"));
    // 4 × 2 = 8 pairs fill a draw of 8 exactly, so there is nothing to explain and the hint stays
    // hidden.
    QVERIFY(!form.compositionHint()->isVisibleTo(&form));
    // 3 × 2 = 6 pairs fall between 4 and 8. In a draw of 4, 2 pairs enter directly, and the other
    // 4 play 2 matches whose winners take the 2 places left: 2 + 2 = 4.
    pick(form.groupsCountBox(), 3);
    QVERIFY(form.compositionHint()->isVisibleTo(&form));
    QCOMPARE(form.compositionHintLabel()->text(),
             QStringLiteral("Clasifican 6 parejas: 2 entran directo al cuadro de 4 y 4 juegan 2 "
                            "partidos de repechaje."));
    QCOMPARE(form.qualifiersHelpLabel()->text(),
             QStringLiteral("Total al playoff: 3 × 2 = 6 parejas"));
  }

  void groupsQualifiersFollowTheGroupSize() {
    // The map holds no groups_count, which the last check of this test relies on.
    GroupsPlayoffSettingsForm form(parsed(R"({"group_size":5,"qualifiers_per_group":4})"));
    QSignalSpy changed(&form, &KindSettingsEditor::changed);
    // The options run from 1 to the group size, so a group of 5 offers five.
    QCOMPARE(form.qualifiersBox()->comboBox()->count(), 5);
    pick(form.groupSizeBox(), 3);
    // The 4 stored no longer fits in a group of 3. The value comes down to 3, the largest option
    // left, and the list has to shrink with it.
    QCOMPARE(form.qualifiersBox()->value().toInt(), 3);
    QCOMPARE(form.qualifiersBox()->comboBox()->count(), 3);
    QCOMPARE(form.qualifiersBox()->comboBox()->itemText(0), QStringLiteral("1 parejas por grupo"));
    // Size and qualifiers must agree in the last map: a new size of 3 beside the old 4 would let
    // more pairs through than a group has.
    QCOMPARE(emitted(changed).value("qualifiers_per_group").toInt(), 3);
    QCOMPARE(emitted(changed).value("group_size").toInt(), 3);
    // The count of groups, absent from the map, is written at the first change.
    QCOMPARE(emitted(changed).value("groups_count").toInt(), 4);
  }

  // The service's draw and other keys stay; the defaults' "auto_crossings" and the windows go
  // (the tournament form puts its current windows back).
  void groupsEditKeepsWhatItDoesNotOwn() {
    QJsonObject stored = defaultSettingsFor("groups_playoff");
    stored.insert("bracket", parsed(R"({"groups":[]})"));
    stored.insert("group_windows", QJsonArray{parsed(R"({"id":"w1","date":"2026-03-05",
                                                           "start":"18:00","end":"22:00"})")});
    GroupsPlayoffSettingsForm form(stored);
    QSignalSpy changed(&form, &KindSettingsEditor::changed);
    FIND_CHILD(SwitchTile, goldenPointSwitchTile, (&form), "goldenPointSwitchTile");
    // The golden point only serves to trigger a write; the checks that matter are about the keys
    // the new map keeps or loses.
    goldenPointSwitchTile->setChecked(false);
    QCOMPARE(changed.count(), 1);
    const QJsonObject written = emitted(changed);
    QCOMPARE(written.value("golden_point").toBool(), false);
    // "auto_crossings" belongs to the playoff object while the windows lie at the top level, so
    // each is looked for at its own depth.
    QVERIFY(!playoffOf(written).contains("auto_crossings"));
    QVERIFY(!written.contains("group_windows"));
    QVERIFY(written.contains("bracket"));
  }

  void groupsDrawChangeDropsPhasesThatLeft() {
    QJsonObject stored = defaultSettingsFor("groups_playoff");
    // playoffOf returns a copy. Changing it leaves stored as it was until the copy is inserted
    // again below.
    QJsonObject playoff = playoffOf(stored);
    playoff.insert("third_place", true);
    stored.insert("playoff", playoff);
    GroupsPlayoffSettingsForm form(stored);
    QSignalSpy changed(&form, &KindSettingsEditor::changed);
    switchPhase(form.phaseEditor(), "Cuartos", true);
    switchPhase(form.phaseEditor(), "Tercer puesto", true);
    // QJsonObject gives its keys sorted, not in the order in which the phases were switched on.
    QCOMPARE(playoffOf(emitted(changed)).value("round_sets").toObject().keys(),
             QStringList({"Cuartos", "Tercer puesto"}));
    // Emptying the spy lets the indexes below count from the change of draw: 0 is its first map
    // and 1 its second.
    changed.clear();

    // A draw of 4 starts at the semifinal, so "Cuartos" leaves along with its format. "Tercer
    // puesto" does not depend on the size and keeps its own.
    pick(form.drawSizeBox(), 4);
    QCOMPARE(changed.count(), 2);
    QVERIFY(playoffOf(emitted(changed, 0)).value("round_sets").toObject().contains("Cuartos"));
    QCOMPARE(playoffOf(emitted(changed, 1)).value("round_sets").toObject().keys(),
             QStringList({"Tercer puesto"}));
    QCOMPARE(form.phaseEditor()->shownPhases(),
             QStringList({"Semifinal", "Final", "Tercer puesto"}));

    form.thirdPlaceTile()->setChecked(false);
    // With no phase of its own left, the playoff has no round sets.
    QVERIFY(!playoffOf(emitted(changed)).contains("round_sets"));
  }

  void phaseSwitchedOnCopiesThePlayoffFormat_data() {
    QTest::addColumn<QString>("playoffSets");
    QTest::addColumn<QString>("copied");
    // An empty playoff format is not copied as an empty object: the phase starts with these three
    // keys written out. The next row shows that a format with content is copied as it stands, with
    // no missing keys added.
    QTest::newRow("empty playoff format")
        << "{}"
        << R"({"best_of":3,"tiebreak":true,"super_tiebreak":true})";
    QTest::newRow("best of 1") << R"({"best_of":1,"set_games":4})"
                               << R"({"best_of":1,"set_games":4})";
  }

  void phaseSwitchedOnCopiesThePlayoffFormat() {
    QFETCH(QString, playoffSets);
    QFETCH(QString, copied);
    // A draw of 4 is enough to have the "Semifinal" row that the test switches.
    const QJsonObject stored{
        {"playoff", QJsonObject{{"draw_size", 4}, {"sets", parsed(playoffSets)}}}};
    GroupsPlayoffSettingsForm form(stored);
    QSignalSpy changed(&form, &KindSettingsEditor::changed);
    switchPhase(form.phaseEditor(), "Semifinal", true);
    QCOMPARE(
        playoffOf(emitted(changed)).value("round_sets").toObject().value("Semifinal").toObject(),
        parsed(copied));
    // The phase's own editor is made for it, and writes its own object.
    PhaseFormatRow *row = form.phaseEditor()->rowOf("Semifinal");
    QVERIFY(row->editor());
    QCOMPARE(row->editor()->objectName(), QStringLiteral("roundsets_Semifinal"));
    // The search starts at this row's toggle and not at the form, so that the label found is the
    // one of this phase.
    FIND_CHILD(QLabel, switchTileSubtitleLabel, row->toggle(), "switchTileSubtitleLabel");
    QCOMPARE(switchTileSubtitleLabel->text(), QStringLiteral("Formato propio"));
    // The 9 is then looked for under playoff, round_sets, "Semifinal", the object that belongs to
    // this phase alone.
    pick(row->editor()->setGamesBox(), 9);
    QCOMPARE(playoffOf(emitted(changed))
                 .value("round_sets")
                 .toObject()
                 .value("Semifinal")
                 .toObject()
                 .value("set_games")
                 .toInt(),
             9);
    switchPhase(form.phaseEditor(), "Semifinal", false);
    // "Semifinal" was the only phase with its own format, so the whole round_sets key goes with
    // it.
    QVERIFY(!playoffOf(emitted(changed)).contains("round_sets"));
    // The row remains but its editor does not. Code that switches a phase has to ask the row for
    // editor() again instead of keeping the old pointer.
    QVERIFY(!form.phaseEditor()->rowOf("Semifinal")->editor());
  }

  void leagueKeepsAnUnknownMode() {
    LeagueSettingsForm form(parsed(R"({"mode":"triple","bracket":{}})"));
    QSignalSpy changed(&form, &KindSettingsEditor::changed);
    // -1 means that no segment is selected. Falling back on the first segment would make the form
    // show a mode that is not the stored one.
    QCOMPARE(form.modalityButton()->currentIndex(), -1);
    FIND_CHILD(SwitchTile, goldenPointSwitchTile, (&form), "goldenPointSwitchTile");
    // The edit is to another setting, which shows that a write for any reason carries the unknown
    // mode along.
    goldenPointSwitchTile->setChecked(false);
    const QJsonObject written = emitted(changed);
    QCOMPARE(written.value("mode").toString(), QStringLiteral("triple"));
    // Without a points object, an empty one travels until the points editor writes one.
    QCOMPARE(written.value("points").toObject(), QJsonObject());
    // The stored map had no tiebreakers either; the write fills in a list of five.
    QCOMPARE(written.value("tiebreakers").toArray().size(), 5);
    QVERIFY(written.contains("bracket"));
  }

  void leagueHomeAndAwayChangesOnlyTheMode() {
    LeagueSettingsForm form(defaultSettingsFor("league"));
    QSignalSpy changed(&form, &KindSettingsEditor::changed);
    QCOMPARE(form.modalityButton()->currentIndex(), 0);
    QTest::mouseClick(form.modalityButton()->segment(1), Qt::LeftButton);
    // The whole map is compared with the defaults plus the new mode, so a key added, lost or
    // altered by the click fails too.
    QJsonObject expected = defaultSettingsFor("league");
    expected.insert("mode", "home_away");
    QCOMPARE(emitted(changed), expected);
  }

  // Whatever keys the settings leave out, the form shows the format that the result sheet
  // then asks for.
  void theFormShowsWhatTheSheetAccepts_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("phase");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("accepted");
    const QString league = QStringLiteral("league");
    const QString groups = QStringLiteral("groups_playoff");
    // The demo's league and groups tournament, as the service keeps them.
    const QString thursdays = R"({"mode":"single","points":{"mode":"match","win":2,"loss":0}})";
    const QString autumn = R"({"group_size":4,"qualifiers_per_group":2,
        "points":{"mode":"match","win":3,"loss":1},
        "playoff":{"draw_size":8,"third_place":true}})";
    // A league without sets plays best of 3 with a super tie-break: 6-4 and 4-6 leave one set
    // each, and 10-8 decides.
    QTest::newRow("a league without sets, a super tie-break") << league << thursdays << "sets"
                                                              << "Fecha1-P1"
                                                              << "6-4,4-6,10-8" << true;
    // The same settings seen from the other side: 6-3 would be a good ordinary set, but the third
    // line must be a super tie-break, so the sheet refuses it.
    QTest::newRow("a league without sets, a third set to 6") << league << thursdays << "sets"
                                                             << "Fecha1-P1"
                                                             << "6-4,4-6,6-3" << false;
    QTest::newRow("sets without super_tiebreak")
        << league << R"({"sets":{"best_of":3,"set_games":6}})"
        << "sets"
        << "Fecha1-P1"
        << "6-4,4-6,10-8" << true;
    // With super_tiebreak stored as false, the third set is an ordinary one to 6 games and 7-5 can
    // end it.
    QTest::newRow("full sets without super tie-break")
        << league << R"({"sets":{"best_of":3,"tiebreak":true,"super_tiebreak":false,"set_games":6,
                       "play_all_sets":false}})"
        << "sets"
        << "Fecha1-P1"
        << "6-4,4-6,7-5" << true;
    // Groups fall back on a single set, so 6-4 alone completes the match.
    QTest::newRow("groups without group_sets: one set") << groups << autumn << "groups"
                                                        << "GA-F1-P1"
                                                        << "6-4" << true;
    // The same map as in the row above, read for the other stage: the playoff falls back on best
    // of 3 with a super tie-break, not on the groups' single set.
    QTest::newRow("a playoff without sets, a super tie-break") << groups << autumn << "playoff"
                                                               << "PO-Semi-1"
                                                               << "6-4,4-6,10-8" << true;
    // What a missing super_tiebreak means depends on the phase. In a league's sets it counts as
    // true, as in the row without that key above; in group_sets it counts as false, so 7-5 is
    // accepted as a full third set.
    QTest::newRow("group_sets with only best_of 3, no super tie-break")
        << groups << R"({"group_sets":{"best_of":3}})"
        << "groups"
        << "GA-F1-P1"
        << "6-4,4-6,7-5" << true;
    QTest::newRow("a super 8 without sets: one set")
        << QStringLiteral("super_n") << R"({"pairs_count":8,"game_points":4})"
        << "sets"
        << "R1-P1"
        << "6-4" << true;
    QTest::newRow("an elimination without sets, a super tie-break")
        << QStringLiteral("single_elimination") << R"({"third_place":true})"
        << "sets"
        << "Final"
        << "6-4,4-6,10-8" << true;
  }
  void theFormShowsWhatTheSheetAccepts() {
    QFETCH(QString, kind);
    QFETCH(QString, settings);
    QFETCH(QString, phase);
    QFETCH(QString, label);
    QFETCH(QString, result);
    QFETCH(bool, accepted);
    std::unique_ptr<KindSettingsEditor> form(
        kindSettingsEditorFor(kind, parsed(settings), std::nullopt));
    QVERIFY(form);
    SetsConfigEditor *editor = phaseEditor(form.get(), phase);
    QVERIFY(editor);
    // The form and the sheet read the same text separately and nothing passes between them. A
    // default changed on one side only therefore shows up as a difference below.
    TournamentOut tournament;
    tournament.kind = kind;
    tournament.settings = parsed(settings);
    TournamentMatchOut match;
    match.roundLabel = label;
    // Only a group match is given a group, in line with its label "GA-F1-P1"; for the others the
    // field keeps its initial value.
    if (phase == u"groups") {
      match.group = QStringLiteral("A");
    }
    const MatchFormat format = resolveMatchFormat(tournament, match);
    QCOMPARE(editor->bestOfBox()->value().toInt(), format.bestOf);
    QCOMPARE(editor->setGamesBox()->value().toInt(), format.setGames);
    // A hidden tile can still be checked, so checked alone does not say what the person sees. The
    // super tie-break counts as shown only when the tile is visible and on.
    const bool superShown = editor->superTiebreakTile()->isVisibleTo(editor) &&
                            editor->superTiebreakTile()->isChecked();
    QCOMPARE(superShown, format.superTiebreak);
    // The outcome is compared with the column instead of being required, because one row expects a
    // refusal.
    QCOMPARE(collectSets(format, typedInto(format, result)).accepted(), accepted);
  }

  void superNDefaults() {
    SuperNSettingsForm form(defaultSettingsFor("super_n"));
    QSignalSpy changed(&form, &KindSettingsEditor::changed);
    // These pointers are used until the end of the test, so the form has to update its chips in
    // place and not rebuild them after a change.
    QList<Chip *> chips = form.pairsChips();
    QCOMPARE(chips.size(), 6);
    QVERIFY(chips.at(1)->isChecked());
    QCOMPARE(chips.at(1)->text(), QStringLiteral("Super 8"));
    QCOMPARE(form.gamePointsBox()->value().toInt(), 4);
    QCOMPARE(form.setsEditor()->setGamesBox()->value().toInt(), 6);
    // The sets editor writes 4 games a set: both places say 4.
    pick(form.setsEditor()->setGamesBox(), 4);
    QCOMPARE(emitted(changed).value("set_games").toInt(), 4);
    QCOMPARE(emitted(changed).value("sets").toObject().value("set_games").toInt(), 4);
    // Index 1 is "Super 8" and index 3 "Super 12": the tests depend on the order of the chips.
    QTest::mouseClick(chips.at(3), Qt::LeftButton);
    QCOMPARE(emitted(changed).value("pairs_count").toInt(), 12);
    QCOMPARE(form.summaryLabel()->text(),
             QStringLiteral("Super 12: 12 parejas fijas, todos contra todos. Partido corto con "
                            "punto de oro."));
    // Choosing the chosen chip again changes nothing.
    const qsizetype before = changed.count();
    QTest::mouseClick(chips.at(3), Qt::LeftButton);
    QCOMPARE(changed.count(), before);
    // The second click must not turn the chip off, as the count would then be left without a
    // checked chip.
    QVERIFY(chips.at(3)->isChecked());
  }

  void superNKeepsAStoredCount() {
    SuperNSettingsForm form(parsed(R"({"pairs_count":9,"game_points":3})"));
    QSignalSpy changed(&form, &KindSettingsEditor::changed);
    // 9 pairs match none of the sizes offered, so no chip may be on; the stored number still
    // appears in the summary.
    for (Chip *chip : form.pairsChips()) {
      QVERIFY(!chip->isChecked());
    }
    QVERIFY(form.summaryLabel()->text().startsWith("Super 9: 9 parejas"));
    // Unlike the count of pairs, a stored game_points of 3 is not kept: it reads as 4, and 4 is
    // what the next change writes.
    QCOMPARE(form.gamePointsBox()->value().toInt(), 4);
    QTest::mouseClick(form.modalityButton()->segment(1), Qt::LeftButton);
    QCOMPARE(emitted(changed).value("pairs_count").toInt(), 9);
    QCOMPARE(emitted(changed).value("game_points").toInt(), 4);
    QCOMPARE(emitted(changed).value("mode").toString(), QStringLiteral("home_away"));
    // The map had no sets and their editor was not touched, so only best_of is written there,
    // while the set_games beside it is written out as 6.
    QCOMPARE(emitted(changed).value("sets").toObject(), parsed(R"({"best_of":1})"));
    QCOMPARE(emitted(changed).value("set_games").toInt(), 6);
  }
};

// QTEST_MAIN creates the QApplication that widgets need and that initTestCase passes on through
// qApp.
QTEST_MAIN(TestKindEditors)
#include "test_kind_editors.moc"
