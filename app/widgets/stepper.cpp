/*
 * Keeps an integer within a fixed range and shows it between two buttons. Button clicks, the arrow
 * and plus/minus keys and outside callers all go through setValue, which clamps, drops a request
 * that changes nothing, refreshes the display and only then emits valueChanged. The constructor
 * calls refresh directly, so building the control emits nothing.
 */
#include "widgets/stepper.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

// A maximum below the minimum is raised to it, so qBound gets ordered limits: minimum 5 and
// maximum 3 give the range 5 to 5.
Stepper::Stepper(int minimum, int maximum, int value, const QString &accessibleLabel,
                 QWidget *parent)
    : QWidget(parent), minimum_(minimum), maximum_(qMax(minimum, maximum)),
      value_(qBound(minimum, value, qMax(minimum, maximum))) {
  setObjectName(QStringLiteral("stepper"));
  setAccessibleName(accessibleLabel);
  setFocusPolicy(Qt::TabFocus);
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  const auto makeButton = [this](const QString &icon, const QString &name, const QString &tip) {
    auto *b = new QToolButton(this);
    b->setObjectName(name);
    setKind(b, theme::ButtonKind::icon);
    b->setIcon(materialIcon(icon, theme::color(theme::colors::primary)));
    b->setIconSize(QSize(20, 20));
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    // Holding a button repeats its clicked signal, so the value keeps stepping until the limit
    // disables the button.
    b->setAutoRepeat(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
  };
  minus_ = makeButton(QStringLiteral("remove"), QStringLiteral("decrementButton"),
                      QStringLiteral("Restar"));
  plus_ =
      makeButton(QStringLiteral("add"), QStringLiteral("incrementButton"), QStringLiteral("Sumar"));
  label_ = new QLabel(this);
  label_->setObjectName(QStringLiteral("stepperValueLabel"));
  setTextStyle(label_, theme::TextStyle::titleMedium);
  label_->setAlignment(Qt::AlignCenter);
  label_->setMinimumWidth(32);
  row->addWidget(minus_);
  row->addWidget(label_);
  row->addWidget(plus_);
  connect(minus_, &QToolButton::clicked, this, [this] { setValue(value_ - 1); });
  connect(plus_, &QToolButton::clicked, this, [this] { setValue(value_ + 1); });
  refresh();
}

void Stepper::setValue(int value) {
  const int bounded = qBound(minimum_, value, maximum_);
  // In a range of 1 to 10, asking for 11 while at 10 is bounded back to 10 and ends here without a
  // signal.
  if (bounded == value_) {
    return;
  }
  value_ = bounded;
  refresh();
  emit valueChanged(value_);
}

void Stepper::refresh() {
  label_->setText(QString::number(value_));
  // Built from the control's name at this moment, so a later change of that name reaches the label
  // at the next refresh.
  label_->setAccessibleName(accessibleName() + QStringLiteral(": ") + QString::number(value_));
  minus_->setEnabled(value_ > minimum_);
  plus_->setEnabled(value_ < maximum_);
}

void Stepper::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Plus) {
    setValue(value_ + 1);
  } else if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Minus) {
    setValue(value_ - 1);
  } else {
    QWidget::keyPressEvent(event);
  }
}
