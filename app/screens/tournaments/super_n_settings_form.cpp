/*
 * Lays out the form for a round robin of fixed pairs around a single working copy of its settings.
 * A change in a control ends up in a field of that copy and then in emitChange(), which redraws
 * the summary and the chips and passes the whole copy on as JSON through the base class. The
 * constructor fills the controls from the copy and finishes with render(), which emits nothing
 * itself.
 */
#include "screens/tournaments/super_n_settings_form.h"

#include "core/theme/theme_tokens.h"
#include "screens/tournaments/sets_config_editor.h"
#include "screens/tournaments/setup_parts.h"
#include "screens/tournaments/standings_editors.h"
#include "widgets/card_frame.h"
#include "widgets/chip.h"
#include "widgets/flow_layout.h"
#include "widgets/icon_label.h"
#include "widgets/segmented_button.h"
#include "widgets/switch_tile.h"
#include "widgets/value_drop_down.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QString superName(int pairs) {
  return QStringLiteral("Super ") + QString::number(pairs);
}

} // namespace

// The base class receives the raw JSON together with the keys SuperNSettings names as its own,
// while working_ holds the parsed values the controls use.
SuperNSettingsForm::SuperNSettingsForm(const QJsonObject &value, QWidget *parent)
    : KindSettingsEditor(value, SuperNSettings::keys(), parent),
      working_(SuperNSettings::read(value)) {
  using namespace setup_parts;
  setObjectName(QStringLiteral("superNSettingsForm"));
  auto *column = setup_parts::column(this, theme::spacing::md);

  auto *card = new CardFrame();
  card->setObjectName(QStringLiteral("superNSummaryCard"));
  auto *cardRow = new QHBoxLayout(card);
  cardRow->setSpacing(theme::spacing::sm);
  cardRow->addWidget(new IconLabel(QStringLiteral("stars"), theme::sizes::smallIcon,
                                   theme::color(theme::colors::primary)),
                     0, Qt::AlignTop);
  summary_ = new QLabel();
  summary_->setObjectName(QStringLiteral("superNSummaryLabel"));
  summary_->setTextFormat(Qt::PlainText);
  summary_->setWordWrap(true);
  cardRow->addWidget(summary_, 1);
  column->addWidget(card);

  column->addWidget(
      heading(QStringLiteral("Cantidad de parejas"), QStringLiteral("pairsCountHeadingLabel")));
  auto *chips = new QWidget();
  auto *flow = new FlowLayout(chips, theme::spacing::sm, theme::spacing::sm);
  chipGroup_ = new QButtonGroup(this);
  for (int pairs : SuperNSettings::offeredPairs()) {
    auto *chip = new Chip(superName(pairs), Chip::Kind::choice, chips);
    chip->setObjectName(QStringLiteral("pairs%1Chip").arg(pairs));
    chip->setAccessibleName(superName(pairs));
    // The pair count doubles as the button's id, so idClicked delivers the count directly and
    // render() can look a chip up by it.
    chipGroup_->addButton(chip, pairs);
    flow->addWidget(chip);
    chips_.append(chip);
  }
  // Choosing the chosen chip again leaves it chosen and changes nothing.
  connect(chipGroup_, &QButtonGroup::idClicked, this, [this](int pairs) {
    if (pairs == working_.pairsCount) {
      return;
    }
    // Stored before emitChange(), which reads the count back from working_ for both the summary
    // and the JSON.
    working_.pairsCount = pairs;
    emitChange();
  });
  column->addWidget(chips);

  column->addWidget(modalityHeading(QStringLiteral(
      "• Ida y vuelta: cada pareja juega 2 veces contra cada rival (duplica los partidos).")));
  // Created showing the working mode and connected only afterwards, so the initial selection
  // cannot reach the handler.
  mode_ = setup_parts::modalityButton(working_.mode);
  connect(mode_, &SegmentedButton::currentIndexChanged, this, [this](int index) {
    // The control reports a position, which modalityAt() turns into the mode that is stored.
    working_.mode = modalityAt(index);
    emitChange();
  });
  column->addWidget(mode_);

  column->addWidget(
      heading(QStringLiteral("Formato del partido"), QStringLiteral("setsHeadingLabel")));
  gamePoints_ =
      dropDown(QStringLiteral("Game al llegar a"),
               {{4, QStringLiteral("4 puntos (rápido)")},
                {5, QStringLiteral("5 puntos")},
                {6, QStringLiteral("6 puntos")},
                {7, QStringLiteral("7 puntos (clásico)")}},
               QStringLiteral("gamePointsDropDown"), this, [this](const QVariant &picked) {
                 working_.gamePoints = pickedInt(picked, 4);
                 emitChange();
               });
  gamePoints_->setValue(working_.gamePoints);
  column->addWidget(gamePoints_);
  sets_ = new SetsConfigEditor(working_.sets, SetsConfig::oneSetPhase(), true);
  connect(sets_, &SetsConfigEditor::changed, this, [this](const QJsonObject &sets) {
    // The received object replaces the old sets whole; nothing is merged.
    working_.sets = sets;
    emitChange();
  });
  column->addWidget(sets_);
  // The callbacks of this tile and of the standings editors carry no value: emitChange() sends
  // whatever working_ holds at that moment, so the field handed in has to be updated before the
  // callback runs.
  column->addWidget(
      goldenPointTile(QStringLiteral("En 40-40 el siguiente punto define, sin ventajas."),
                      working_.goldenPoint, this, [this] { emitChange(); }));
  addStandingsEditors(column, this, working_.points, working_.tiebreakers,
                      [this] { emitChange(); });
  // Comes last because it needs both summary_ and chipGroup_ with its chips.
  render();
}

// Brings the summary and the chips in line with working_: a count of 8 reads "Super 8: 8 parejas
// fijas...". Checking a chip from code does not fire idClicked, so calling this from the click
// handler cannot loop.
void SuperNSettingsForm::render() {
  const QString n = QString::number(working_.pairsCount);
  summary_->setText(QStringLiteral("Super ") + n + QStringLiteral(": ") + n +
                    QStringLiteral(" parejas fijas, todos contra todos. Partido corto con punto "
                                   "de oro."));
  if (QAbstractButton *chosen = chipGroup_->button(working_.pairsCount)) {
    chosen->setChecked(true);
  } else if (QAbstractButton *shown = chipGroup_->checkedButton()) {
    // A stored count the chips do not offer chooses none of them.
    chipGroup_->setExclusive(false);
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // for this one call and restored for the next click.
    shown->setChecked(false);
    chipGroup_->setExclusive(true);
  }
}

// Renders first, so the summary and the chips already match when the JSON goes out.
void SuperNSettingsForm::emitChange() {
  render();
  emitOwn(working_.toJson());
}
