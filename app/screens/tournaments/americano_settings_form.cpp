/*
 * Builds the americano editor and keeps its controls in step with one AmericanoSettings value,
 * working_. Each control's callback writes its field into working_ and calls emitChange(), which
 * redraws the form through render() and then passes the full JSON to the base class. The builders
 * must all have run before render(), since it dereferences the widgets they create. Controls of
 * hidden scoring modes keep their values in working_, so switching modes loses nothing.
 */
#include "screens/tournaments/americano_settings_form.h"

#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "screens/tournaments/rounds_suggestion_card.h"
#include "screens/tournaments/setup_parts.h"
#include "widgets/info_hint.h"
#include "widgets/segmented_button.h"
#include "widgets/switch_tile.h"
#include "widgets/value_drop_down.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int roundsHintSize = 18;
// The position is the link between modes and widgets: segment labels, icons and the panels shown
// by render() all follow this order, so a new mode has to be inserted at the same index in each.
const QStringList scoringModes{QStringLiteral("games"), QStringLiteral("time"),
                               QStringLiteral("short_score")};

using setup_parts::numberChoices;
using setup_parts::numberThen;

QString roundsLabel(int rounds) {
  return rounds == 1 ? QStringLiteral("1 ronda")
                     : QString::number(rounds) + QStringLiteral(" rondas");
}

QString pointsLabel(int points) {
  return points == 1 ? QStringLiteral("1 punto")
                     : QString::number(points) + QStringLiteral(" puntos");
}

// Zero minutes is worded as no rest instead of "0 minutos".
QString restLabel(int minutes) {
  return minutes == 0 ? QStringLiteral("Sin descanso")
                      : QString::number(minutes) + QStringLiteral(" minutos");
}

// The tie falls one game short of the target: 6 games per match give "5-5", and the lowest offered
// value, 3, gives "2-2".
QString tiebreakSubtitle(int games) {
  const QString tied = QString::number(games - 1);
  return QStringLiteral("Si llegan empatados a ") + tied + QLatin1Char('-') + tied +
         QStringLiteral(", se define con tiebreak a 7.");
}

} // namespace

// The map is read into working_ once, here; later changes come from the controls. working_ has to
// be filled before the builders run, because flagTile() takes each switch's starting state from
// it. The expected players matter to read() only when the map holds no rounds.
AmericanoSettingsForm::AmericanoSettingsForm(const QJsonObject &value,
                                             std::optional<int> expectedPlayers, QWidget *parent)
    : KindSettingsEditor(value, AmericanoSettings::keys(), parent),
      working_(AmericanoSettings::read(value, expectedPlayers)), expectedPlayers_(expectedPlayers) {
  setObjectName(QStringLiteral("americanoSettingsForm"));
  auto *column = setup_parts::column(this, theme::spacing::md);
  buildRounds(column);
  buildScoring(column);
  buildGeneral(column);
  render();
}

// Ties a drop-down to one int field through a pointer to member, so a single callback serves every
// numeric setting. The fallback goes to pickedInt() with the picked value; callers pass the same
// number as the field's default in AmericanoSettings, and the two should change together.
ValueDropDown *AmericanoSettingsForm::numberBox(const QString &label, const QList<int> &values,
                                                const std::function<QString(int)> &text,
                                                const QString &objectName,
                                                int AmericanoSettings::*field, int fallback) {
  return setup_parts::dropDown(label, numberChoices(values, text), objectName, this,
                               [this, field, fallback](const QVariant &picked) {
                                 // The field is written first because emitChange() both redraws
                                 // from working_ and serialises it.
                                 working_.*field = setup_parts::pickedInt(picked, fallback);
                                 emitChange();
                               });
}

// The switch receives its state only at construction. render() does not set it again, so code that
// changes a flag by another route must also update the tile.
SwitchTile *AmericanoSettingsForm::flagTile(const QString &title, const QString &subtitle,
                                            const QString &objectName,
                                            bool AmericanoSettings::*field) {
  return setup_parts::switchTile(title, subtitle, objectName, working_.*field, this,
                                 [this, field](bool on) {
                                   working_.*field = on;
                                   emitChange();
                                 });
}

// The box is limited by the same maxRounds that read() clamps to, so a value that was read is
// always within its range.
void AmericanoSettingsForm::buildRounds(QVBoxLayout *column) {
  rounds_ = numberBox(QStringLiteral("Cantidad de rondas"),
                      setup_parts::oneTo(AmericanoSettings::maxRounds), roundsLabel,
                      QStringLiteral("roundsDropDown"), &AmericanoSettings::rounds, 7);
  auto *hint = new InfoHint(
      InfoCopy{QStringLiteral("Rondas (Americano)"),
               QStringLiteral("Una ronda = todos los jugadores juegan un partido al mismo tiempo "
                              "y después rotan parejas. Más rondas = más partidos por jugador."),
               QStringLiteral("Con 8 jugadores y 7 rondas, todos terminan jugando contra todos "
                              "al menos una vez.")},
      roundsHintSize);
  column->addWidget(setup_parts::withTrailing(rounds_, hint));
  column->addWidget(setup_parts::mutedLine(
      QStringLiteral("Cada ronda son partidos en simultáneo (un partido por cada 4 jugadores)."),
      QStringLiteral("roundsHelpLabel"), 2));
  // Rounds taken from the card follow the same path as a pick in the box, and the redraw brings
  // the box to the new number.
  suggestion_ = new RoundsSuggestionCard([this](int rounds) {
    working_.rounds = rounds;
    emitChange();
  });
  column->addWidget(suggestion_);
}

// Builds the panels of all three modes at once; render() then shows the one that matches the mode,
// or none for an unknown mode.
void AmericanoSettingsForm::buildScoring(QVBoxLayout *column) {
  column->addWidget(setup_parts::headingWithHint(
      QStringLiteral("Modo de puntuación"), QStringLiteral("scoringModeHeadingLabel"),
      InfoHint::named(QStringLiteral("tournament.americano.scoring_mode"))));
  // The labels stand in the order of scoringModes, since the index of the chosen segment is looked
  // up there.
  mode_ = new SegmentedButton(
      {QStringLiteral("Por games"), QStringLiteral("Por tiempo"), QStringLiteral("Score corto")});
  mode_->setObjectName(QStringLiteral("scoringModeSegmentedButton"));
  mode_->setAccessibleName(QStringLiteral("Modo de puntuación"));
  const QStringList icons{QStringLiteral("sports_tennis"), QStringLiteral("timer"),
                          QStringLiteral("flag")};
  // Needs an icon for each segment, because at() requires a valid index.
  for (int index = 0; index < mode_->count(); ++index) {
    mode_->segment(index)->setIcon(materialIcon(icons.at(index)));
  }
  connect(mode_, &SegmentedButton::currentIndexChanged, this, [this](int index) {
    // An index outside the list, such as -1 for no selection, falls back to "games".
    working_.scoringMode = scoringModes.value(index, QStringLiteral("games"));
    emitChange();
  });
  column->addWidget(mode_);
  // Created empty; render() fills it in with the text of the current mode.
  description_ = setup_parts::mutedLine(QString(), QStringLiteral("scoringModeDescriptionLabel"));
  column->addWidget(description_);

  const auto gamesLabel = numberThen(QStringLiteral(" games"));
  gamesPanel_ = new QWidget();
  QVBoxLayout *games = setup_parts::column(gamesPanel_, theme::spacing::sm);
  gamesPerMatch_ = numberBox(
      QStringLiteral("Games por partido"), AmericanoSettings::offeredGamesPerMatch(), gamesLabel,
      QStringLiteral("gamesPerMatchDropDown"), &AmericanoSettings::gamesPerMatch, 6);
  games->addWidget(gamesPerMatch_);
  games->addWidget(setup_parts::mutedLine(QStringLiteral("Primero en llegar a esta cantidad gana"),
                                          QStringLiteral("gamesPerMatchHelpLabel")));
  // The subtitle is left empty because it depends on the games per match, and render() writes it
  // whenever that number may have changed.
  gamesTiebreak_ =
      flagTile(QStringLiteral("Tiebreak al empate"), QString(),
               QStringLiteral("gamesTiebreakSwitchTile"), &AmericanoSettings::gamesWithTiebreak);
  games->addWidget(gamesTiebreak_);
  pointsPerGame_ = numberBox(
      QStringLiteral("Puntos por game ganado"), AmericanoSettings::offeredPointsPerGame(),
      pointsLabel, QStringLiteral("pointsPerGameDropDown"), &AmericanoSettings::pointsPerGame, 1);
  games->addWidget(pointsPerGame_);
  column->addWidget(gamesPanel_);

  timePanel_ = new QWidget();
  QVBoxLayout *time = setup_parts::column(timePanel_, theme::spacing::sm);
  duration_ =
      numberBox(QStringLiteral("Duración por partido"), AmericanoSettings::offeredMatchDurations(),
                numberThen(QStringLiteral(" minutos")), QStringLiteral("matchDurationDropDown"),
                &AmericanoSettings::matchDurationMinutes, 25);
  time->addWidget(duration_);
  time->addWidget(
      setup_parts::mutedLine(QStringLiteral("Tiempo de juego efectivo. Típico: 25-30 min."),
                             QStringLiteral("matchDurationHelpLabel")));
  // Edits the same field as the games per match box above. A cap of 5 chosen while playing by time
  // is therefore also the number of games to win after switching to "games".
  gamesCap_ = numberBox(QStringLiteral("Tope de games"), AmericanoSettings::offeredGamesPerMatch(),
                        gamesLabel, QStringLiteral("gamesCapDropDown"),
                        &AmericanoSettings::gamesPerMatch, 6);
  time->addWidget(gamesCap_);
  time->addWidget(setup_parts::mutedLine(
      QStringLiteral("Si se llega a este tope antes de que suene el timer, termina el partido."),
      QStringLiteral("gamesCapHelpLabel")));
  // Built directly instead of through numberBox(), which handles only int fields. The stored
  // values must match offeredTieBreakPolicies(), or read() would replace the choice with the
  // default next time.
  tiePolicy_ = setup_parts::dropDown(
      QStringLiteral("Si terminan empatados por tiempo"),
      {{QStringLiteral("golden_point"), QStringLiteral("Punto de oro")},
       {QStringLiteral("tiebreak_7"), QStringLiteral("Tiebreak a 7")},
       {QStringLiteral("leave_tied"), QStringLiteral("Dejar empatado")}},
      QStringLiteral("tieBreakPolicyDropDown"), this, [this](const QVariant &picked) {
        // An invalid pick would convert to an empty string, so it becomes the default policy
        // instead.
        working_.tieBreakPolicy =
            picked.isValid() ? picked.toString() : QStringLiteral("golden_point");
        emitChange();
      });
  time->addWidget(tiePolicy_);
  column->addWidget(timePanel_);

  shortPanel_ = new QWidget();
  QVBoxLayout *shortScore = setup_parts::column(shortPanel_, theme::spacing::sm);
  target_ = numberBox(QStringLiteral("Score objetivo"), AmericanoSettings::offeredTargetScores(),
                      numberThen(QStringLiteral(" puntos")), QStringLiteral("targetScoreDropDown"),
                      &AmericanoSettings::targetScore, 32);
  shortScore->addWidget(target_);
  shortScore->addWidget(
      setup_parts::mutedLine(QStringLiteral("Típico americano \"a puntos\": 24 o 32."),
                             QStringLiteral("targetScoreHelpLabel")));
  column->addWidget(shortPanel_);
}

// These controls are added to the main column, outside the mode panels, so they stay visible in
// every scoring mode.
void AmericanoSettingsForm::buildGeneral(QVBoxLayout *column) {
  auto *divider = new QFrame();
  divider->setObjectName(QStringLiteral("divider"));
  divider->setFrameShape(QFrame::HLine);
  column->addWidget(divider);
  column->addWidget(setup_parts::heading(QStringLiteral("Reglas generales"),
                                         QStringLiteral("generalRulesLabel")));
  goldenPoint_ = flagTile(
      QStringLiteral("Punto de oro"),
      QStringLiteral(
          "Sin ventajas: al 40-40 se define con un solo punto. Lo más usado en americanos."),
      QStringLiteral("goldenPointSwitchTile"), &AmericanoSettings::goldenPoint);
  column->addWidget(goldenPoint_);
  rest_ = numberBox(QStringLiteral("Descanso entre rondas"), AmericanoSettings::offeredRests(),
                    restLabel, QStringLiteral("restDropDown"),
                    &AmericanoSettings::restBetweenRoundsMinutes, 4);
  column->addWidget(rest_);
  column->addWidget(
      setup_parts::mutedLine(QStringLiteral("Tiempo para cambiar de cancha y descansar."),
                             QStringLiteral("restHelpLabel")));
}

// Only the suggestion follows the new number: the chosen rounds stay as they are and no change is
// handed out. Going from 8 to 10 players with 7 rounds turns the card from a complete rotation
// into a suggestion of 9.
void AmericanoSettingsForm::setExpectedPlayers(std::optional<int> expectedPlayers) {
  expectedPlayers_ = expectedPlayers;
  render();
}

// Copies working_ into the widgets and never the other way, so it can be repeated at will. The two
// switches' on and off states are not refreshed here.
void AmericanoSettingsForm::render() {
  rounds_->setValue(working_.rounds);
  const std::optional<RoundsSuggestion> suggestion = RoundsSuggestion::forPlayers(expectedPlayers_);
  // Below 4 players or without a number there is no suggestion, so the card is hidden and its
  // contents are left untouched.
  suggestion_->setVisible(suggestion.has_value());
  if (suggestion) {
    suggestion_->update(*suggestion, working_.rounds);
  }
  {
    // A change signal raised by this call would run the handler that stores the mode and calls
    // emitChange(), which renders again. For an unknown mode the index is -1, and that handler
    // would overwrite the stored text with "games".
    const QSignalBlocker quiet(mode_);
    mode_->setCurrentIndex(int(scoringModes.indexOf(working_.scoringMode)));
  }
  description_->setText(americanoScoringModeDescription(working_.scoringMode));
  // Another stored mode shows no controls of its own and travels unchanged.
  gamesPanel_->setVisible(working_.scoringMode == scoringModes.at(0));
  timePanel_->setVisible(working_.scoringMode == scoringModes.at(1));
  shortPanel_->setVisible(working_.scoringMode == scoringModes.at(2));
  gamesPerMatch_->setValue(working_.gamesPerMatch);
  // Both boxes show the one shared field, so a pick in either is mirrored in the other, even while
  // its panel is hidden.
  gamesCap_->setValue(working_.gamesPerMatch);
  gamesTiebreak_->setSubtitle(tiebreakSubtitle(working_.gamesPerMatch));
  pointsPerGame_->setValue(working_.pointsPerGame);
  duration_->setValue(working_.matchDurationMinutes);
  tiePolicy_->setValue(working_.tieBreakPolicy);
  target_->setValue(working_.targetScore);
  rest_->setValue(working_.restBetweenRoundsMinutes);
}

// Every edit ends here. Redrawing comes first, so the dependent parts, such as the panels, the
// card and the tiebreak subtitle, already agree with working_ when the map is passed on.
void AmericanoSettingsForm::emitChange() {
  render();
  emitOwn(working_.toJson());
}
