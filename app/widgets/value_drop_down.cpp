#include "widgets/value_drop_down.h"

#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "widgets/focus_wheel_combo_box.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

ValueDropDown::ValueDropDown(const QString &label, const QList<Choice> &choices, QWidget *parent)
    : QWidget(parent), label_(new QLabel(label, this)), box_(new FocusWheelComboBox(this)),
      offered_(int(choices.size())) {
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::xs);
  setStyleRole(label_, theme::StyleRole::helper);
  column->addWidget(label_);
  for (const Choice &choice : choices) {
    box_->addItem(choice.label, choice.value);
  }
  box_->setAccessibleName(label);
  box_->setMinimumHeight(theme::sizes::fieldHeight);
  column->addWidget(box_);
  connect(box_, &QComboBox::activated, this,
          [this](int index) { emit valueChanged(box_->itemData(index)); });
}

void ValueDropDown::setValue(const QVariant &value, const QString &unknownLabel) {
  const QSignalBlocker quiet(box_);
  // An extra value from an earlier setValue goes: only the newest stored value is offered.
  while (box_->count() > offered_) {
    box_->removeItem(box_->count() - 1);
  }
  int index = box_->findData(value);
  if (index < 0) {
    box_->addItem(unknownLabel.isEmpty() ? value.toString() : unknownLabel, value);
    index = box_->count() - 1;
  }
  box_->setCurrentIndex(index);
}

void ValueDropDown::setChoices(const QList<Choice> &choices) {
  const QSignalBlocker quiet(box_);
  box_->clear();
  for (const Choice &choice : choices) {
    box_->addItem(choice.label, choice.value);
  }
  offered_ = int(choices.size());
}

QVariant ValueDropDown::value() const {
  return box_->currentData();
}

QString ValueDropDown::label() const {
  return label_->text();
}
