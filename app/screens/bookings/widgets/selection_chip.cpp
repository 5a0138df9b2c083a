/*
 * Keeps a button's checked state together with a progress number, so that subclasses can paint a
 * gradual change. setSelected switches the checked state at once and lets the animation move the
 * number after it, each step storing the value and asking for a repaint.
 */
#include "screens/bookings/widgets/selection_chip.h"

#include "widgets/material_button.h"

#include <QVariantAnimation>

SelectionChip::SelectionChip(const QString &label, int animationMs, QEasingCurve easing,
                             QWidget *parent)
    : QAbstractButton(parent), animation_(new QVariantAnimation(this)) {
  setText(label);
  // setChecked has no effect on a button that is not checkable; the empty nextCheckState is what
  // stops a click from toggling it.
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  enterPressesFocusedButtons();
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAccessibleName(label);
  animation_->setDuration(animationMs);
  animation_->setEasingCurve(easing);
  connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
    selection_ = value.toDouble();
    update();
  });
}

void SelectionChip::setSelected(bool selected) {
  if (selected == isChecked()) {
    return;
  }
  setChecked(selected);
  animation_->stop();
  if (isVisible()) {
    // Starts from the present progress, so a change of mind at 0.4 turns back from there without a
    // jump.
    animation_->setStartValue(selection_);
    animation_->setEndValue(selected ? 1.0 : 0.0);
    animation_->start();
  } else {
    selection_ = selected ? 1.0 : 0.0;
    update();
  }
}
