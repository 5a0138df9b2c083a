/*
 * Builds a text button inside a CompactButtonTheme without margins and returns both: the holder is
 * what gets laid out, the button is what callers can connect to.
 */
#include "screens/today/today_compact_action.h"

#include "widgets/compact_button_theme.h"
#include "widgets/material_button.h"

#include <QHBoxLayout>

namespace today {

CompactAction compactAction(const QString &text, const QString &objectName, QWidget *parent) {
  auto *holder = new CompactButtonTheme(parent);
  auto *row = new QHBoxLayout(holder);
  row->setContentsMargins(0, 0, 0, 0);
  MaterialButton *button = textButton(text, objectName, holder);
  row->addWidget(button);
  return {holder, button};
}

} // namespace today
