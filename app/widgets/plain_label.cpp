/*
 * Builds a label without a parent, so the caller must place it in a widget that will own it.
 */
#include "widgets/plain_label.h"

#include "core/theme/app_theme.h"

#include <QLabel>

QLabel *plainLabel(const QString &text, const QString &objectName, theme::TextStyle style) {
  auto *label = new QLabel(text);
  label->setObjectName(objectName);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  setTextStyle(label, style);
  return label;
}
