/*
 * Makes a push button draw its content with a title label, a value label and an icon in a
 * horizontal layout, with the value label as the only store of the value that setValue() writes
 * and value() reads back.
 */
#include "widgets/picker_row.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "widgets/icon_label.h"

#include <QHBoxLayout>
#include <QLabel>

PickerRow::PickerRow(const QString &title, const QString &objectName, const QString &iconName,
                     QWidget *parent)
    : QPushButton(parent) {
  setObjectName(objectName);
  setProperty("listTile", true);
  setAccessibleName(title);
  setMinimumHeight(theme::sizes::fieldHeight);
  setCursor(Qt::PointingHandCursor);
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(theme::spacing::lg, 0, theme::spacing::lg, 0);
  auto *name = new QLabel(title, this);
  setTextStyle(name, theme::TextStyle::bodyLarge);
  value_ = new QLabel(this);
  value_->setObjectName(objectName + QStringLiteral("Value"));
  setTextStyle(value_, theme::TextStyle::titleMedium);
  auto *icon = new IconLabel(iconName, theme::sizes::smallIcon,
                             theme::color(theme::colors::secondaryText), this);
  // These children cover the button's surface. Being transparent to the mouse, they let a press
  // anywhere on the row reach the button itself.
  for (QWidget *part : {static_cast<QWidget *>(name), static_cast<QWidget *>(value_),
                        static_cast<QWidget *>(icon)}) {
    part->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  // The stretch gives spare width to the title, which keeps the value and icon at the end.
  layout->addWidget(name, 1);
  layout->addWidget(value_);
  layout->addWidget(icon);
}

void PickerRow::setValue(const QString &text) {
  value_->setText(text);
  // Keeps the description for assistive tools equal to the visible value.
  setAccessibleDescription(text);
}

QString PickerRow::value() const {
  return value_->text();
}
