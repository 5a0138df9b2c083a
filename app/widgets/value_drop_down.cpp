/*
 * Puts a caption over a combo box and tells its listeners which value the person picks. The first
 * offered_ entries of the box are the choices given; at most one more entry, behind them, holds a
 * stored value the choices lack. setValue() and setChoices() both rely on that order, so nothing
 * else may be appended to the box.
 */
#include "widgets/value_drop_down.h"

#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "widgets/focus_wheel_combo_box.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

constexpr int headingPixelSize = 12;

} // namespace

ValueDropDown::ValueDropDown(const QString &label, const QList<Choice> &choices, QWidget *parent)
    : QWidget(parent), label_(new QLabel(label, this)), box_(new FocusWheelComboBox(this)),
      offered_(int(choices.size())) {
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::xs);
  setStyleRole(label_, theme::StyleRole::helper);
  column->addWidget(label_);
  addChoices(choices);
  box_->setAccessibleName(label);
  box_->setMinimumHeight(theme::sizes::fieldHeight);
  column->addWidget(box_);
  // activated comes only from the person's own action, so setting an index in code emits no
  // valueChanged. It also comes when the current entry is picked again.
  connect(box_, &QComboBox::activated, this,
          [this](int index) { emit valueChanged(box_->itemData(index)); });
}

void ValueDropDown::setValue(const QVariant &value, const QString &unknownLabel) {
  // Also keeps the box quiet for code that listens to it directly through comboBox().
  const QSignalBlocker quiet(box_);
  // An extra value from an earlier setValue goes: only the newest stored value is offered.
  while (box_->count() > offered_) {
    box_->removeItem(box_->count() - 1);
  }
  int index = box_->findData(value);
  // With five choices, a value not found among them is added at index 5, just past the offered
  // ones, where the next setValue() removes it.
  if (index < 0) {
    box_->addItem(unknownLabel.isEmpty() ? value.toString() : unknownLabel, value);
    index = box_->count() - 1;
  }
  box_->setCurrentIndex(index);
}

void ValueDropDown::setChoices(const QList<Choice> &choices) {
  const QSignalBlocker quiet(box_);
  // Takes an extra stored value away too, so offered_ is again the plain size of the list.
  box_->clear();
  addChoices(choices);
  offered_ = int(choices.size());
}

void ValueDropDown::addChoices(const QList<Choice> &choices) {
  // Flags and fonts can be set per entry only on a standard item model; with another model the
  // cast gives null and headings are added as ordinary entries.
  auto *items = qobject_cast<QStandardItemModel *>(box_->model());
  for (const Choice &choice : choices) {
    box_->addItem(choice.label, choice.value);
    if (choice.heading && items) {
      QStandardItem *item = items->item(box_->count() - 1);
      // Without flags the entry is neither enabled nor selectable.
      item->setFlags(Qt::NoItemFlags);
      QFont font = box_->font();
      font.setPixelSize(headingPixelSize);
      font.setWeight(QFont::DemiBold);
      item->setFont(font);
      item->setForeground(theme::color(theme::colors::hint));
    }
  }
}

QVariant ValueDropDown::value() const {
  return box_->currentData();
}

QString ValueDropDown::label() const {
  return label_->text();
}
