#pragma once

#include <QFrame>

// The thin line between the dialog's parts and between the rows of its boxes.
inline QFrame *quickBookingDivider() {
  auto *line = new QFrame();
  line->setProperty("divider", QStringLiteral("horizontal"));
  return line;
}
