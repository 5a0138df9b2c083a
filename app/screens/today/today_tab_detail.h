#pragma once

#include <QString>

class QWidget;

namespace today {
// Opens a tab's detail sheet above whatever `anchor` belongs to, without waiting for it.
void openTabDetail(QWidget *anchor, const QString &tabId);
} // namespace today
