/*
 * Drives the settings editors as a user would, with clicks, key presses, drags and drop-down
 * picks, and checks both what they show and the value they emit. Each test builds an editor from a
 * stored map or list, attaches a QSignalSpy to its changed signal, acts, and then reads the latest
 * emission. The recurring rule is that opening an editor writes nothing, while the first change
 * writes the full set of values, with defaults for what was missing. Tests that depend on real
 * visibility or geometry show the widget first; the others leave it unshown and ask isVisibleTo.
 */
#include "core/theme/app_theme.h"
#include "editor_test_helpers.h"
#include "screens/tournaments/americano_settings_form.h"
#include "screens/tournaments/number_field.h"
#include "screens/tournaments/points_config_editor.h"
#include "screens/tournaments/rounds_suggestion_card.h"
#include "screens/tournaments/sets_config_editor.h"
#include "screens/tournaments/tiebreakers_editor.h"
#include "support/find_child.h"
#include "support/test_waits.h"
#include "widgets/collapsible_section.h"
#include "widgets/elided_label.h"
#include "widgets/icon_label.h"
#include "widgets/material_button.h"
#include "widgets/segmented_button.h"
#include "widgets/switch_tile.h"
#include "widgets/text_field.h"
#include "widgets/value_drop_down.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <memory>

namespace {

// Replaces the whole text of a field as a person does: select all, type.
void retype(NumberField *field, const QString &text) {
  // Real key events are sent because QLineEdit emits textEdited for typing but not for setText.
  // Characters arrive one at a time, so the field may rewrite its text between two of them.
  QLineEdit *edit = field->field()->lineEdit();
  edit->selectAll();
  // Typing an empty string sends no event at all, so the selected text has to be removed with
  // Backspace.
  if (text.isEmpty()) {
    QTest::keyClick(edit, Qt::Key_Backspace);
  } else {
    QTest::keyClicks(edit, text);
  }
}

} // namespace

class TestSetupEditors : public QObject {
  Q_OBJECT

private slots:
  // Qt Test calls this once before the first test, so every editor is built with the theme already
  // applied.
  void initTestCase() { applyAppTheme(*qApp); }

  void sectionStartsFoldedAndToggles() {
    auto *body = new QLabel(QStringLiteral("Contenido"));
    CollapsibleSection section(QStringLiteral("Jugadores disponibles"), body);
    section.resize(400, 300);
    section.show();
    // isVisible() is true only when the whole chain of parents is shown, so the checks below need
    // a window that is really up.
    QVERIFY(QTest::qWaitForWindowExposed(&section));
    QVERIFY(!section.isExpanded());
    QVERIFY(!body->isVisible());
    QCOMPARE(section.chevronTurn(), 0.0);
    // No subtitle: the header shows the title alone.
    QVERIFY(!section.subtitleLabel()->isVisible());

    QTest::mouseClick(section.headerButton(), Qt::LeftButton);
    // The state flips with the click and is checked at once. The body and the chevron are polled,
    // since they may reach their end values later; 0.5 is half a turn.
    QVERIFY(section.isExpanded());
    QTRY_VERIFY(body->isVisible());
    QTRY_COMPARE(section.chevronTurn(), 0.5);
    QTRY_VERIFY(body->height() > 0);

    QTest::mouseClick(section.headerButton(), Qt::LeftButton);
    QVERIFY(!section.isExpanded());
    QTRY_COMPARE(section.chevronTurn(), 0.0);
    // Folding has to end with the body hidden, not merely squeezed to no height, or its controls
    // could still take keyboard focus.
    QTRY_VERIFY(!body->isVisible());

    section.setSubtitle(QStringLiteral("Cuántos jugadores del club encajan con esta categoría."));
    QVERIFY(section.subtitleLabel()->isVisible());
    QCOMPARE(section.subtitleLabel()->maxLines(), 2);
    // A new subtitle leaves the fold as it was.
    QVERIFY(!section.isExpanded());
  }

  void setsEditorWritesOnlyAfterAChange() {
    // A best_of of 7 is not accepted and shows as 3, yet the count of 0 below proves that this
    // correction is not emitted on opening. The last argument decides whether the play-all-sets
    // tile is shown; here it is not.
    SetsConfigEditor editor(parsed(R"({"best_of":7,"super_tiebreak":true})"),
                            SetsConfig::bestOfThreePhase(), false);
    QSignalSpy changed(&editor, &SetsConfigEditor::changed);
    QCOMPARE(editor.bestOfBox()->value().toInt(), 3);
    // The editor is never shown in this test, so isVisible() would be false for everything.
    // isVisibleTo() tells whether the tile would appear if the editor did.
    QVERIFY(editor.superTiebreakTile()->isVisibleTo(&editor));
    QVERIFY(!editor.playAllSetsTile()->isVisibleTo(&editor));
    QCOMPARE(changed.count(), 0);

    pick(editor.setGamesBox(), 9);
    QCOMPARE(changed.count(), 1);
    // One pick writes the whole map: the corrected 3, the stored super tie-break, the default
    // tie-break, and play_all_sets even though its tile is hidden.
    QCOMPARE(emitted(changed), parsed(R"({"best_of":3,"tiebreak":true,"super_tiebreak":true,
                                             "set_games":9,"play_all_sets":false})"));
    QCOMPARE(editor.summaryLabel()->text(),
             QStringLiteral("Al mejor de 3 sets, cada uno a 9 games, último set como super "
                            "tie-break a 10."));

    // One set: the super tie-break hides and is written off, and comes back as it was.
    pick(editor.bestOfBox(), 1);
    QVERIFY(!editor.superTiebreakTile()->isVisibleTo(&editor));
    QCOMPARE(emitted(changed).value("super_tiebreak").toBool(), false);
    QCOMPARE(editor.summaryLabel()->text(), QStringLiteral("Un solo set a 9 games."));
    pick(editor.bestOfBox(), 3);
    QVERIFY(editor.superTiebreakTile()->isVisibleTo(&editor));
    QVERIFY(editor.superTiebreakTile()->isChecked());
    QCOMPARE(emitted(changed).value("super_tiebreak").toBool(), true);
  }

  void setsDropDownsGroupPopularValues() {
    SetsConfigEditor editor(parsed(R"({"best_of":3,"set_games":2})"),
                            SetsConfig::bestOfThreePhase(), true);
    QComboBox *games = editor.setGamesBox()->comboBox();
    // Only a QStandardItemModel gives access to the flags of single entries, so the cast is
    // checked before they are read.
    auto *items = qobject_cast<QStandardItemModel *>(games->model());
    QVERIFY(items);
    QCOMPARE(games->itemText(0), QStringLiteral("Populares"));
    // Group titles are ordinary rows with the enabled flag removed, which keeps them from being
    // chosen. They take up indexes: "Populares" is 0, the popular values are 1 to 3 and "Otros" is
    // 4, so a value must not be looked up by counting values alone.
    QCOMPARE(items->item(0)->flags() & Qt::ItemIsEnabled, Qt::ItemFlags());
    QCOMPARE(games->itemText(1), QStringLiteral("A 4 games"));
    QCOMPARE(games->itemText(4), QStringLiteral("Otros"));
    QCOMPARE(items->item(4)->flags() & Qt::ItemIsEnabled, Qt::ItemFlags());
    QCOMPARE(editor.bestOfBox()->comboBox()->itemText(1), QStringLiteral("1 set"));
    // A stored 2 games is not offered, and is written back unchanged by any other change.
    QCOMPARE(editor.setGamesBox()->value().toInt(), 2);
    QSignalSpy changed(&editor, &SetsConfigEditor::changed);
    pick(editor.bestOfBox(), 5);
    QCOMPARE(emitted(changed).value("set_games").toInt(), 2);
    editor.playAllSetsTile()->setChecked(true);
    QCOMPARE(emitted(changed).value("play_all_sets").toBool(), true);
    QVERIFY(editor.playAllSetsTile()->isVisibleTo(&editor));
    // The stored map says nothing of a super tie-break, yet the sentence mentions one: missing
    // keys come from the defaults passed to the editor.
    QCOMPARE(editor.summaryLabel()->text(),
             QStringLiteral("Al mejor de 5 sets, cada uno a 2 games, último set como super "
                            "tie-break a 10, se juegan los 5 sets siempre."));
  }

  void pointsFieldsRewriteWhatTheyStore() {
    // There is no mode in this map, and the editor takes that as points per match.
    PointsConfigEditor editor(parsed(R"({"win":2,"loss":0,"bonus":0})"));
    editor.resize(600, 400);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QSignalSpy changed(&editor, &PointsConfigEditor::changed);
    QVERIFY(!editor.section()->isExpanded());
    QCOMPARE(editor.section()->subtitle(), QStringLiteral("Por partido: ganar 2 · perder 0"));
    // The fields sit inside the folded section, so it is opened before typing and before the
    // isVisible() checks further down.
    editor.section()->setExpanded(true);

    // An emptied field counts as 0, and the 0 is put back into the box so that text and stored
    // value agree. The same emission adds the mode and points_per_unit, which the stored map
    // lacked.
    retype(editor.winField(), QString());
    QCOMPARE(emitted(changed),
             parsed(R"({"mode":"match","win":0,"loss":0,"bonus":0,"points_per_unit":1})"));
    QCOMPARE(editor.winField()->field()->text(), QStringLiteral("0"));
    // Typed as "0" and then "7"; the leading zero is gone at the end.
    retype(editor.winField(), QStringLiteral("07"));
    QCOMPARE(editor.winField()->field()->text(), QStringLiteral("7"));
    retype(editor.bonusField(), QStringLiteral("-"));
    QCOMPARE(editor.bonusField()->field()->text(), QStringLiteral("0"));
    // The box now holds "0". Home puts the cursor in front of it, so the minus is tried at the
    // start of a number as well as alone, and the value remains 0.
    QTest::keyClick(editor.bonusField()->field()->lineEdit(), Qt::Key_Home);
    QTest::keyClicks(editor.bonusField()->field()->lineEdit(), QStringLiteral("-"));
    QCOMPARE(emitted(changed).value("bonus").toInt(), 0);
    retype(editor.bonusField(), QStringLiteral("3"));
    // The subtitle names the bonus only when there is one; with a bonus of 0 it ended after the
    // loss.
    QCOMPARE(editor.section()->subtitle(),
             QStringLiteral("Por partido: ganar 7 · perder 0 · bonus 3"));

    // Per game: the unit field, which never stores less than 1.
    QTest::mouseClick(editor.modeButton()->segment(1), Qt::LeftButton);
    // The match points are still written in this mode, although their fields are hidden. That is
    // what lets them return unchanged when the mode is switched back.
    QCOMPARE(emitted(changed),
             parsed(R"({"mode":"games","win":7,"loss":0,"bonus":3,"points_per_unit":1})"));
    QVERIFY(editor.perUnitField()->isVisible());
    QVERIFY(!editor.winField()->isVisible());
    QCOMPARE(editor.perUnitField()->field()->label(), QStringLiteral("Puntos por game ganado"));
    // A 0 is raised to 1 in both the emitted map and the box.
    retype(editor.perUnitField(), QStringLiteral("0"));
    QCOMPARE(emitted(changed).value("points_per_unit").toInt(), 1);
    QCOMPARE(editor.perUnitField()->field()->text(), QStringLiteral("1"));
    QCOMPARE(editor.section()->subtitle(), QStringLiteral("Por game: 1 punto por game ganado"));

    // Back to per match: what was typed there is still there.
    QTest::mouseClick(editor.modeButton()->segment(0), Qt::LeftButton);
    QCOMPARE(emitted(changed),
             parsed(R"({"mode":"match","win":7,"loss":0,"bonus":3,"points_per_unit":1})"));
    QCOMPARE(editor.winField()->field()->text(), QStringLiteral("7"));
  }

  void pointsModeOfNoneOfTheThreeSelectsNoSegment() {
    PointsConfigEditor editor(parsed(R"({"mode":"ranking"})"));
    // An index of -1 means that no segment is selected. With no known mode there is no set of
    // fields to show, so both are hidden until a segment is clicked.
    QCOMPARE(editor.modeButton()->currentIndex(), -1);
    QVERIFY(!editor.winField()->isVisibleTo(&editor));
    QVERIFY(!editor.perUnitField()->isVisibleTo(&editor));
    QSignalSpy changed(&editor, &PointsConfigEditor::changed);
    QTest::mouseClick(editor.modeButton()->segment(2), Qt::LeftButton);
    QCOMPARE(emitted(changed).value("mode").toString(), QStringLiteral("sets"));
  }

  void tiebreakersReorderByDragging() {
    TiebreakersEditor editor({"wins", "head_to_head", "sets_diff"});
    editor.resize(400, 400);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QSignalSpy changed(&editor, &TiebreakersEditor::changed);
    // The subtitle spells out the first two criteria and shortens the rest to an ellipsis.
    QCOMPARE(editor.section()->subtitle(),
             QStringLiteral("Partidos ganados → Resultado entre sí → …"));
    editor.section()->setExpanded(true);
    QTRY_VERIFY(editor.rows().first()->isVisible());
    // The drag below uses row positions, so it has to wait until the area has room for all three
    // rows; positions read while the section is still opening would be out of date at the press.
    QTRY_VERIFY(editor.rowsArea()->height() >= 3 * editor.rows().first()->height());
    QList<TiebreakerRow *> rows = editor.rows();
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0)->label(), QStringLiteral("Partidos ganados"));
    // position() counts from 1, while the list counts from 0.
    QCOMPARE(rows.at(2)->position(), 3);
    TiebreakerRow *wins = rows.at(0);

    // The first row, dragged below the third.
    QWidget *area = editor.rowsArea();
    // The events go to the area that holds the rows, not to a row, so the points are taken from
    // the rows' geometry within it. The target is 2 pixels above the bottom edge of the third row,
    // past its middle.
    const QPoint from = rows.at(0)->geometry().center();
    const QPoint to = rows.at(2)->geometry().bottomLeft() + QPoint(10, -2);
    QTest::mousePress(area, Qt::LeftButton, {}, from);
    // A short move comes first so that the drag starts on the pressed row; the second move covers
    // the distance.
    QTest::mouseMove(area, from + QPoint(0, 10));
    QTest::mouseMove(area, to);
    QTest::mouseRelease(area, Qt::LeftButton, {}, to);
    // The whole drag gives a single emission, although the row passes two others on its way.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.last().first().toStringList(),
             QStringList({"head_to_head", "sets_diff", "wins"}));
    QCOMPARE(editor.section()->subtitle(),
             QStringLiteral("Resultado entre sí → Diferencia de sets → …"));
    // The list fetched earlier is a copy in the old order, so it is fetched again before
    // comparing.
    rows = editor.rows();
    // The dragged row is the same row, now third.
    QCOMPARE(rows.at(2), wins);
    QCOMPARE(wins->position(), 3);

    // A click without a drag moves nothing.
    QTest::mouseClick(area, Qt::LeftButton, {}, rows.at(0)->geometry().center());
    QCOMPARE(changed.count(), 1);
  }

  // A stored list that repeats a key shows it once, and a drag moves the row dragged.
  void tiebreakersRepeatedKeyShowsOnce() {
    TiebreakersEditor editor({"wins", "wins", "manual"});
    QSignalSpy changed(&editor, &TiebreakersEditor::changed);
    QCOMPARE(editor.rows().size(), 2);
    // value() still returns the stored list with its repeat, because nothing has been changed yet.
    QCOMPARE(editor.value(), QStringList({"wins", "wins", "manual"}));
    // The indexes refer to the rows shown, not to the stored list: row 1 is "manual", although
    // stored entry 1 is the second "wins". After the move the repeat is gone from the value too.
    editor.moveEntry(1, 0);
    QCOMPARE(changed.last().first().toStringList(), QStringList({"manual", "wins"}));
  }

  void tiebreakersListsAnyKey() {
    TiebreakersEditor unknown({"points"});
    // A key without a known name is shown as the key itself, and as a single entry it gets no
    // ellipsis in the subtitle.
    QCOMPARE(unknown.rows().first()->label(), QStringLiteral("points"));
    QCOMPARE(unknown.section()->subtitle(), QStringLiteral("points"));
    TiebreakersEditor empty({});
    QVERIFY(empty.rows().isEmpty());
    QCOMPARE(empty.section()->subtitle(), QString());
    QVERIFY(empty.findChild<QLabel *>(QStringLiteral("tiebreakersNoteLabel")));
  }

  void americanoSuggestionFollowsPlayers() {
    // Everyone needs to partner each of the others once, so 10 players call for 10 - 1 = 9 rounds,
    // and the stored 7 falls short.
    AmericanoSettingsForm form(parsed(R"({"rounds":7})"), 10);
    QSignalSpy changed(&form, &KindSettingsEditor::changed);
    RoundsSuggestionCard *card = form.suggestionCard();
    QVERIFY(card->isVisibleTo(&form));
    QCOMPARE(card->textLabel()->text(),
             QStringLiteral("Sugerido para 10 jugadores: 9 rondas (N-1). Hoy tenés 7, no alcanza "
                            "para que jueguen todos contra todos."));
    QCOMPARE(card->useButton()->text(), QStringLiteral("Usar 9 rondas"));
    QVERIFY(card->useButton()->isVisibleTo(&form));
    QCOMPARE(card->icon()->iconName(), QStringLiteral("lightbulb_outline"));
    QTest::mouseClick(card->useButton(), Qt::LeftButton);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(emitted(changed).value("rounds").toInt(), 9);
    QCOMPARE(form.roundsBox()->value().toInt(), 9);
    // The rounds now equal the suggestion, 9 for 10 players, so there is nothing left to apply and
    // the button goes.
    QVERIFY(card->isComplete());
    QVERIFY(!card->useButton()->isVisibleTo(&form));
    QCOMPARE(card->icon()->iconName(), QStringLiteral("check_circle"));

    // Eight players with twelve rounds: complete, and the suggestion is still offered.
    form.setExpectedPlayers(8);
    // 12 rounds are more than the 8 - 1 = 7 needed. The card counts as complete, but since 12
    // differs from 7 the button stays to offer the shorter version.
    pick(form.roundsBox(), 12);
    QCOMPARE(card->textLabel()->text(),
             QStringLiteral("Americano completo: con 8 jugadores y 12 rondas, cada jugador juega "
                            "con cada otro como compañero al menos una vez."));
    QCOMPARE(card->useButton()->text(), QStringLiteral("Usar 7 rondas"));
    QVERIFY(card->useButton()->isVisibleTo(&form));

    // 20 players would need 19 rounds, more than the 15 to which americanoEditKeepsTheBracket sees
    // a stored 30 reduced. At 15 the card shows the check mark and offers no button.
    form.setExpectedPlayers(20);
    pick(form.roundsBox(), 15);
    QVERIFY(card->textLabel()->text().startsWith(
        QStringLiteral("Con 20 jugadores, un americano completo necesitaría 19 rondas.")));
    QCOMPARE(card->icon()->iconName(), QStringLiteral("check_circle"));
    QVERIFY(!card->useButton()->isVisibleTo(&form));

    // Without a number of players there is nothing to work out, so the card disappears instead of
    // showing an old suggestion.
    form.setExpectedPlayers(std::nullopt);
    QVERIFY(!card->isVisibleTo(&form));
  }

  void americanoOpensWithoutRoundsOrPlayers() {
    AmericanoSettingsForm form(QJsonObject(), std::nullopt);
    QVERIFY(!form.suggestionCard()->isVisibleTo(&form));
    // The box shows the default of 7, but settings() stays empty: a default on display is not
    // written until something changes.
    QCOMPARE(form.roundsBox()->value().toInt(), 7);
    QCOMPARE(form.roundsBox()->comboBox()->itemText(0), QStringLiteral("1 ronda"));
    QCOMPARE(form.settings(), QJsonObject());
  }

  // Editing an americano whose draw the service already made keeps the draw, and every other
  // key the editor does not own.
  void americanoEditKeepsTheBracket() {
    const QJsonObject stored =
        parsed(R"({"rounds":30,"target_score":30,"scoring_mode":"short_score",
        "bracket":{"rounds":[[1,2]]},"tv_theme":"dark"})");
    AmericanoSettingsForm form(stored, std::nullopt);
    QSignalSpy changed(&form, &KindSettingsEditor::changed);
    QVERIFY(form.shortScorePanel()->isVisibleTo(&form));
    QVERIFY(!form.gamesPanel()->isVisibleTo(&form));
    // findChild looks the control up by object name and returns null when there is none, hence the
    // check before it is used.
    auto *rest = form.findChild<ValueDropDown *>(QStringLiteral("restDropDown"));
    QVERIFY(rest);
    QCOMPARE(rest->comboBox()->itemText(0), QStringLiteral("Sin descanso"));
    pick(rest, 10);
    QCOMPARE(changed.count(), 1);
    const QJsonObject written = emitted(changed);
    // Picking a rest time also brings the other owned values into range: 30 rounds become 15 and a
    // target score of 30 becomes 32. bracket and tv_theme come through as stored.
    QCOMPARE(written, parsed(R"({"rounds":15,"scoring_mode":"short_score","points_per_game":1,
                        "target_score":32,"match_duration_minutes":25,"games_per_match":6,
                        "golden_point":true,"rest_between_rounds_minutes":10,
                        "tie_break_policy":"golden_point","games_with_tiebreak":false,
                        "bracket":{"rounds":[[1,2]]},"tv_theme":"dark"})"));
    QCOMPARE(form.settings(), written);
    // A second change goes over the first.
    pick(form.roundsBox(), 3);
    // The rest of 10 from the first pick is still there, so the editor builds on its own last
    // result and not on the map it was opened with.
    QCOMPARE(emitted(changed).value("rest_between_rounds_minutes").toInt(), 10);
    QCOMPARE(emitted(changed).value("rounds").toInt(), 3);
    QVERIFY(emitted(changed).contains("bracket"));
  }

  void americanoModesShareTheirValues() {
    AmericanoSettingsForm form(parsed(R"({"games_per_match":8})"), std::nullopt);
    QSignalSpy changed(&form, &KindSettingsEditor::changed);
    auto *tiebreak = form.findChild<SwitchTile *>(QStringLiteral("gamesTiebreakSwitchTile"));
    QVERIFY(tiebreak);
    FIND_CHILD(QLabel, switchTileSubtitleLabel, tiebreak, "switchTileSubtitleLabel");
    // The tie is one game short of the target: with 8 games per match it is 7-7.
    QCOMPARE(switchTileSubtitleLabel->text(),
             QStringLiteral("Si llegan empatados a 7-7, se define con tiebreak a 7."));
    QTest::mouseClick(form.scoringModeButton()->segment(1), Qt::LeftButton);
    QCOMPARE(emitted(changed).value("scoring_mode").toString(), QStringLiteral("time"));
    QCOMPARE(emitted(changed).value("games_per_match").toInt(), 8);
    QVERIFY(form.timePanel()->isVisibleTo(&form));
    QVERIFY(!form.gamesPanel()->isVisibleTo(&form));
    // The games and time modes use the same games_per_match, so the 8 stored for one appears as
    // the cap of the other.
    auto *cap = form.findChild<ValueDropDown *>(QStringLiteral("gamesCapDropDown"));
    QCOMPARE(cap->value().toInt(), 8);
    QCOMPARE(form.scoringModeDescription()->text(),
             QStringLiteral("Cada partido dura un tiempo fijo. Cuando suena el timer, gana quien "
                            "tenga más games."));
  }

  void americanoOtherModeShowsNoControls() {
    AmericanoSettingsForm form(parsed(R"({"scoring_mode":"relay"})"), std::nullopt);
    QSignalSpy changed(&form, &KindSettingsEditor::changed);
    // An unknown scoring mode selects no segment and opens no panel, but the description still
    // falls back to the text about a fixed number of games.
    QCOMPARE(form.scoringModeButton()->currentIndex(), -1);
    QVERIFY(!form.gamesPanel()->isVisibleTo(&form));
    QVERIFY(!form.timePanel()->isVisibleTo(&form));
    QVERIFY(!form.shortScorePanel()->isVisibleTo(&form));
    QCOMPARE(form.scoringModeDescription()->text(),
             QStringLiteral("Cada partido se juega a una cantidad fija de games. Gana el primero "
                            "que llega."));
    auto *golden = form.findChild<SwitchTile *>(QStringLiteral("goldenPointSwitchTile"));
    // Golden point does not depend on the mode, so it can still be changed here. The emission must
    // carry "relay" through, or an unrelated change would replace the stored mode.
    golden->setChecked(false);
    QCOMPARE(emitted(changed).value("scoring_mode").toString(), QStringLiteral("relay"));
    QCOMPARE(emitted(changed).value("golden_point").toBool(), false);
    // These are the ten keys the form owns, all written although the stored map had only one of
    // them.
    QCOMPARE(emitted(changed).size(), 10);
  }
};

// Widgets need a full QApplication, which this main creates and which initTestCase reaches through
// qApp.
QTEST_MAIN(TestSetupEditors)
#include "test_setup_editors.moc"
