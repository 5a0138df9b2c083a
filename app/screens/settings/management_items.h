#pragma once

#include <QColor>
#include <QList>
#include <QString>

// One way from the hub into a settings page.
struct ManagementItem {
  QString iconName;
  QString title;
  QString subtitle;
  QString route;
  QColor accent;
};

// The twelve pages of the hub, in the order it shows them.
const QList<ManagementItem> &managementItems();
