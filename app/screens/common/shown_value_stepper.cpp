/*
 * Lays out a minus button, a label and a plus button, and turns presses into signed steps. A press
 * does not touch the label: the owner's onStep works out the new value and shows it with
 * setText(). The label's text is the only value held here, and text() reads it back.
 */
#include "screens/common/shown_value_stepper.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {

QToolButton *stepButton(const QString &icon, const QString &tip, const QString &objectName) {
  auto *button = new QToolButton();
  button->setObjectName(objectName);
  button->setIcon(materialIcon(icon, theme::color(theme::colors::primary)));
  button->setToolTip(tip);
  // The button shows just an icon, so the tip also serves as its name for screen readers.
  button->setAccessibleName(tip);
  setKind(button, theme::ButtonKind::icon);
  return button;
}

// Wide enough for "23:45" or "1h 30min" without the buttons moving as the value changes.
constexpr int labelMinWidth = 64;

} // namespace

ShownValueStepper::ShownValueStepper(const QString &name, int step, std::function<void(int)> onStep,
                                     QWidget *parent)
    : QFrame(parent) {
  setProperty("card", true);
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(theme::spacing::xxs, theme::spacing::xxs, theme::spacing::xxs,
                          theme::spacing::xxs);
  row->setSpacing(0);
  // The name goes into both the tips and the object names: "Start" gives "Start: menos" and
  // "StartMinusButton".
  minus_ = stepButton(QStringLiteral("remove"), name + QStringLiteral(": menos"),
                      name + QStringLiteral("MinusButton"));
  plus_ = stepButton(QStringLiteral("add"), name + QStringLiteral(": más"),
                     name + QStringLiteral("PlusButton"));
  label_ = new QLabel();
  label_->setObjectName(name + QStringLiteral("ValueLabel"));
  label_->setAlignment(Qt::AlignCenter);
  label_->setMinimumWidth(labelMinWidth);
  setTextStyle(label_, theme::TextStyle::titleSmall);
  row->addWidget(minus_);
  row->addWidget(label_);
  row->addWidget(plus_);
  // With a step of 15 this reports -15 and the other button 15. An empty onStep would throw when
  // pressed.
  connect(minus_, &QToolButton::clicked, this, [onStep, step] { onStep(-step); });
  connect(plus_, &QToolButton::clicked, this, [onStep, step] { onStep(step); });
}

void ShownValueStepper::setText(const QString &text) {
  label_->setText(text);
}

QString ShownValueStepper::text() const {
  return label_->text();
}
