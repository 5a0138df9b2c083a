/*
 * Builds the form for groups followed by a playoff and keeps its dependent parts in step. The
 * controls write into working_, then call emitChange, which redraws the derived texts and hands
 * out the map through the base class. Draw size and third place go through drawChanged instead,
 * because they also decide which phases the phase editor offers. That editor can answer with a
 * change of its own, so one pick may send out two maps.
 */
#include "screens/tournaments/groups_playoff_settings_form.h"

#include "core/theme/theme_tokens.h"
#include "screens/tournaments/playoff_composition.h"
#include "screens/tournaments/playoff_phase_format_editor.h"
#include "screens/tournaments/sets_config_editor.h"
#include "screens/tournaments/setup_parts.h"
#include "screens/tournaments/standings_editors.h"
#include "widgets/card_frame.h"
#include "widgets/icon_label.h"
#include "widgets/info_hint.h"
#include "widgets/switch_tile.h"
#include "widgets/value_drop_down.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int hintSize = 18;
// The composition hint's box: the brand colour, faint.
constexpr double hintTint = 0.06;

using namespace setup_parts;

} // namespace

// The base class gets the full list of keys this form owns, while working_ takes its own reading
// of the same map. Building ends with render and not emitChange, so opening the form hands nothing
// out.
GroupsPlayoffSettingsForm::GroupsPlayoffSettingsForm(const QJsonObject &value, QWidget *parent)
    : KindSettingsEditor(value, GroupsPlayoffSettings::keys(), parent),
      working_(GroupsPlayoffSettings::read(value)) {
  setObjectName(QStringLiteral("groupsPlayoffSettingsForm"));
  auto *column = setup_parts::column(this, theme::spacing::md);
  buildGroups(column);
  buildPlayoff(column);
  render();
}

// Lays out the group phase from top to bottom. The order of the addWidget and addLayout calls is
// the order on the screen.
void GroupsPlayoffSettingsForm::buildGroups(QVBoxLayout *column) {
  auto *sizes = new QHBoxLayout();
  sizes->setSpacing(theme::spacing::md);
  const auto groups = numberThen(QStringLiteral(" grupos"));
  groupsCount_ =
      dropDown(QStringLiteral("Cantidad de grupos"), numberChoices({2, 3, 4, 5, 6, 8}, groups),
               QStringLiteral("groupsCountDropDown"), this, [this](const QVariant &picked) {
                 working_.groupsCount = pickedInt(picked, 4);
                 emitChange();
               });
  // The label goes along with the value because a stored count need not be among the choices: 7,
  // for one, is not offered.
  groupsCount_->setValue(working_.groupsCount, groups(working_.groupsCount));
  sizes->addWidget(groupsCount_, 1);
  const auto pairs = numberThen(QStringLiteral(" parejas"));
  groupSize_ = dropDown(QStringLiteral("Tamaño de grupo"), numberChoices({3, 4, 5, 6}, pairs),
                        QStringLiteral("groupSizeDropDown"), this, [this](const QVariant &picked) {
                          // Uses the setter where the other controls assign the field. The render
                          // inside emitChange then rebuilds the qualifiers' choices, which depend
                          // on the group size.
                          working_.setGroupSize(pickedInt(picked, 4));
                          emitChange();
                        });
  groupSize_->setValue(working_.groupSize, pairs(working_.groupSize));
  sizes->addWidget(groupSize_, 1);
  column->addLayout(sizes);

  // Starts without choices, since they depend on the group size; the first render fills them and
  // sets the value.
  qualifiers_ =
      dropDown(QStringLiteral("Clasificados por grupo"), {}, QStringLiteral("qualifiersDropDown"),
               this, [this](const QVariant &picked) {
                 working_.qualifiers = pickedInt(picked, 2);
                 emitChange();
               });
  column->addWidget(withTrailing(
      qualifiers_,
      new InfoHint(InfoCopy{QStringLiteral("Clasificados por grupo"),
                            QStringLiteral("Cantidad de parejas de cada grupo que pasan a la fase "
                                           "eliminatoria."),
                            QStringLiteral("4 grupos × 2 clasificados = 8 parejas en cuartos de "
                                           "final.")},
                   hintSize)));
  qualifiersHelp_ = mutedLine(QString(), QStringLiteral("qualifiersHelpLabel"));
  column->addWidget(qualifiersHelp_);

  // The callback brings no value: the editors work on these two members of working_, and
  // emitChange reads the result from there.
  addStandingsEditors(column, this, working_.points, working_.tiebreakers,
                      [this] { emitChange(); });

  column->addWidget(heading(QStringLiteral("Formato del partido — fase de grupos"),
                            QStringLiteral("groupSetsHeadingLabel")));
  groupSets_ = new SetsConfigEditor(working_.groupSets, SetsConfig::oneSetPhase(), true);
  groupSets_->setObjectName(QStringLiteral("groupSetsConfigEditor"));
  connect(groupSets_, &SetsConfigEditor::changed, this, [this](const QJsonObject &sets) {
    working_.groupSets = sets;
    emitChange();
  });
  column->addWidget(groupSets_);
}

// Lays out the playoff part. The phase editor is created last, although handlers connected earlier
// use it, so none of those may run before this method ends.
void GroupsPlayoffSettingsForm::buildPlayoff(QVBoxLayout *column) {
  column->addWidget(
      heading(QStringLiteral("Fase eliminatoria"), QStringLiteral("playoffHeadingLabel")));
  const auto qualified = numberThen(QStringLiteral(" clasificados"));
  drawSize_ = dropDown(
      QStringLiteral("Tamaño del cuadro final"), numberChoices({2, 4, 8, 16, 32}, qualified),
      QStringLiteral("playoffDrawSizeDropDown"), this, [this](const QVariant &picked) {
        working_.drawSize = pickedInt(picked, 8);
        // A new draw size changes the set of phases, so emitChange alone would leave the phase
        // editor on the old draw.
        drawChanged();
      });
  drawSize_->setValue(working_.drawSize, qualified(working_.drawSize));
  column->addWidget(drawSize_);

  CardMetrics tinted;
  tinted.background = theme::withAlpha(theme::colors::primary, hintTint);
  tinted.borderWidth = 0;
  tinted.radius = theme::radii::listTile;
  tinted.padding = QMargins(12, 12, 12, 12);
  auto *hintBox = new CardFrame(tinted);
  hintBox->setObjectName(QStringLiteral("compositionHintBox"));
  auto *hintRow = new QHBoxLayout(hintBox);
  hintRow->setSpacing(theme::spacing::sm);
  hintRow->addWidget(new IconLabel(QStringLiteral("info_outline"), theme::sizes::smallIcon,
                                   theme::color(theme::colors::primary)),
                     0, Qt::AlignTop);
  hintText_ = new QLabel();
  hintText_->setObjectName(QStringLiteral("compositionHintLabel"));
  hintText_->setTextFormat(Qt::PlainText);
  hintText_->setWordWrap(true);
  hintRow->addWidget(hintText_, 1);
  // Kept as a member so that render can hide the whole tinted box, icon included, and not just its
  // text.
  hint_ = hintBox;
  column->addWidget(hint_);

  column->addWidget(heading(QStringLiteral("Formato del partido — playoff"),
                            QStringLiteral("playoffSetsHeadingLabel")));
  playoffSets_ = new SetsConfigEditor(working_.playoffSets, SetsConfig::bestOfThreePhase(), false);
  playoffSets_->setObjectName(QStringLiteral("playoffSetsConfigEditor"));
  connect(playoffSets_, &SetsConfigEditor::changed, this, [this](const QJsonObject &sets) {
    working_.playoffSets = sets;
    // The phase editor received the general format when it was made, so it has to be told of each
    // later one.
    phases_->setGeneralSets(sets);
    emitChange();
  });
  column->addWidget(playoffSets_);

  column->addWidget(
      goldenPointTile(goldenPointStandard(), working_.goldenPoint, this, [this] { emitChange(); }));
  thirdPlace_ = switchTile(
      QStringLiteral("Tercer puesto"),
      QStringLiteral("Partido entre los perdedores de semifinales del playoff."),
      QStringLiteral("thirdPlaceSwitchTile"), working_.thirdPlace, this, [this](bool on) {
        // The third-place match is one of the phase editor's inputs too, hence drawChanged here as
        // well.
        working_.thirdPlace = on;
        drawChanged();
      });
  column->addWidget(thirdPlace_);
  column->addWidget(
      mutedLine(QStringLiteral("Los cruces se arman automáticamente: 1°A vs 2°B, 1°B vs 2°A, etc."),
                QStringLiteral("crossingsNoteLabel")));
  reminder_ = mutedLine(thirdPlaceReminder(), QStringLiteral("thirdPlaceReminderLabel"));
  column->addWidget(reminder_);

  phases_ = new PlayoffPhaseFormatEditor(working_.drawSize, working_.thirdPlace,
                                         working_.playoffSets, working_.roundSets);
  connect(phases_, &PlayoffPhaseFormatEditor::changed, this, [this](const QJsonObject &roundSets) {
    working_.roundSets = roundSets;
    emitChange();
  });
  column->addWidget(phases_);
}

// Redraws what is derived from working_ and emits nothing itself, which lets the constructor use
// it too.
void GroupsPlayoffSettingsForm::render() {
  // The choices are replaced only when the group size differs from the one they were made for. The
  // field starts at 0, so the first call fills them for a size such as 4. This comes before
  // setValue, so the value is set against the current choices.
  if (qualifiersOffered_ != working_.groupSize) {
    qualifiersOffered_ = working_.groupSize;
    qualifiers_->setChoices(numberChoices(setup_parts::oneTo(working_.groupSize),
                                          numberThen(QStringLiteral(" parejas por grupo"))));
  }
  qualifiers_->setValue(working_.qualifiers);
  // With 4 groups and 2 qualifiers each, the line reads "4 × 2 = 8 parejas". The hint below
  // compares the same two numbers with the draw size.
  const int total = working_.groupsCount * working_.qualifiers;
  qualifiersHelp_->setText(QStringLiteral("Total al playoff: %1 × %2 = %3 parejas")
                               .arg(working_.groupsCount)
                               .arg(working_.qualifiers)
                               .arg(total));
  const std::optional<QString> hint =
      playoffCompositionHint(working_.groupsCount, working_.qualifiers, working_.drawSize);
  hint_->setVisible(hint.has_value());
  hintText_->setText(hint.value_or(QString()));
  reminder_->setVisible(working_.thirdPlace);
}

// Render runs first, so the form's own texts already match the map when the owner receives it.
void GroupsPlayoffSettingsForm::emitChange() {
  render();
  emitOwn(working_.toJson());
}

// The order matters: the first map goes out with the new draw, and if setDraw then reports changed
// round formats, the handler in buildPlayoff stores them and emits again on top of it.
void GroupsPlayoffSettingsForm::drawChanged() {
  emitChange();
  // The phases that left the draw lose their formats, which reaches the owner as a second map.
  phases_->setDraw(working_.drawSize, working_.thirdPlace);
}
