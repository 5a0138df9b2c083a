/*
 * Lets a person edit one phase's sets through two drop-downs and two switches, with a line summing
 * up the result. config_ is the single source of truth: every control writes its field there and
 * then calls emitChange(), which redraws what depends on it and sends out the new object. The
 * constructor ends with a plain render(), so making an editor does not announce a change.
 */
#include "screens/tournaments/sets_config_editor.h"

#include "core/theme/theme_tokens.h"
#include "screens/tournaments/popular_choices.h"
#include "screens/tournaments/setup_parts.h"
#include "widgets/info_hint.h"
#include "widgets/switch_tile.h"
#include "widgets/value_drop_down.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QString setsLabel(int sets) {
  return sets == 1 ? QStringLiteral("1 set") : QString::number(sets) + QStringLiteral(" sets");
}

QString gamesLabel(int games) {
  return QStringLiteral("A ") + QString::number(games) + QStringLiteral(" games");
}

QString playAllSubtitle(int bestOf) {
  return QStringLiteral("Útil cuando el puntaje del torneo se cuenta por game o por set. Si lo "
                        "activás, se exigen los %1 sets siempre.")
      .arg(bestOf);
}

} // namespace

// config_ is filled before the body runs because every control takes its starting value from it.
SetsConfigEditor::SetsConfigEditor(const QJsonObject &value, const SetsConfig &defaults,
                                   bool allowPlayAllSets, QWidget *parent)
    : QWidget(parent), config_(SetsConfig::read(value, defaults)),
      allowPlayAllSets_(allowPlayAllSets) {
  setObjectName(QStringLiteral("setsConfigEditor"));
  auto *column = setup_parts::column(this, theme::spacing::sm);

  auto *boxes = new QHBoxLayout();
  boxes->setSpacing(theme::spacing::md);
  // The two lists together cover 1 to 5, the range SetsConfig::read() accepts; a wider choice here
  // would be lost at the next read.
  bestOf_ = setup_parts::dropDown(
      QStringLiteral("Al mejor de"), withPopularSection(setsLabel, {2, 4, 5}, {1, 3}),
      QStringLiteral("bestOfDropDown"), this, [this](const QVariant &picked) {
        config_.bestOf = setup_parts::pickedInt(picked, 3);
        emitChange();
      });
  bestOf_->setValue(config_.bestOf, setsLabel(config_.bestOf));
  boxes->addWidget(bestOf_, 1);
  setGames_ = setup_parts::dropDown(
      QStringLiteral("Games por set"),
      withPopularSection(gamesLabel, {3, 5, 7, 8, 10, 11, 12}, {4, 6, 9}),
      QStringLiteral("setGamesDropDown"), this, [this](const QVariant &picked) {
        config_.setGames = setup_parts::pickedInt(picked, 6);
        emitChange();
      });
  // read() does not limit this number, so it may be one the lists lack, such as 15; its label "A
  // 15 games" is passed along with it.
  setGames_->setValue(config_.setGames, gamesLabel(config_.setGames));
  boxes->addWidget(setGames_, 1);
  column->addLayout(boxes);

  superTiebreak_ = new SwitchTile(
      QStringLiteral("Super tie-break en el set decisivo"),
      QStringLiteral(
          "Si se llega al último set, se juega tie-break a 10 en lugar de un set completo."),
      this);
  superTiebreak_->setObjectName(QStringLiteral("superTiebreakSwitchTile"));
  superTiebreak_->setTitleTrailing(
      InfoHint::named(QStringLiteral("tournament.sets.super_tiebreak")));
  // Set before the connection, so the starting state cannot reach emitChange(): that would run
  // render() while playAll_ and summary_ are not yet made.
  superTiebreak_->setChecked(config_.superTiebreak);
  connect(superTiebreak_, &SwitchTile::toggled, this, [this](bool on) {
    config_.superTiebreak = on;
    emitChange();
  });
  column->addWidget(superTiebreak_);

  playAll_ = new SwitchTile(QStringLiteral("Jugar todos los sets aunque uno gane antes"),
                            playAllSubtitle(config_.bestOf), this);
  playAll_->setObjectName(QStringLiteral("playAllSetsSwitchTile"));
  playAll_->setTitleTrailing(InfoHint::named(QStringLiteral("tournament.sets.play_all")));
  // Also set before connecting, because summary_ does not exist yet.
  playAll_->setChecked(config_.playAllSets);
  connect(playAll_, &SwitchTile::toggled, this, [this](bool on) {
    config_.playAllSets = on;
    emitChange();
  });
  column->addWidget(playAll_);

  summary_ = setup_parts::mutedLine(QString(), QStringLiteral("setsSummaryLabel"));
  column->addWidget(summary_);
  render();
}

// Takes the options' conditions into account, so it can differ from config(): a hidden super
// tie-break is false here and may be true there.
QJsonObject SetsConfigEditor::value() const {
  return config_.toJson(allowPlayAllSets_);
}

// Brings everything that depends on config_ up to date. At one set both switches are hidden; at
// two only the play-all one can show, if the phase allows it; from three on the super tie-break
// joins it.
void SetsConfigEditor::render() {
  // A hidden switch keeps its value: going back to three sets shows it as it was.
  superTiebreak_->setVisible(config_.bestOf >= 3);
  playAll_->setVisible(allowPlayAllSets_ && config_.bestOf > 1);
  // The subtitle names the number of sets, so it goes stale with each new choice of "best of".
  playAll_->setSubtitle(playAllSubtitle(config_.bestOf));
  summary_->setText(config_.summary(allowPlayAllSets_));
}

// Redraws before emitting, so a slot that looks at the editor's widgets finds them in line with
// the object it receives.
void SetsConfigEditor::emitChange() {
  render();
  emit changed(value());
}
