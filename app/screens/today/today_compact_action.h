#pragma once

#include <QString>

class MaterialButton;
class QWidget;

namespace today {
// A header's trailing text button at the compact size: `holder` goes in the header.
struct CompactAction {
  QWidget *holder;
  MaterialButton *button;
};
CompactAction compactAction(const QString &text, const QString &objectName, QWidget *parent);
} // namespace today
