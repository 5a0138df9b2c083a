#pragma once

#include <QString>

class QWidget;

// Leaves `page` as a person does: by its own back arrow ("back"), or by the side navigation's
// entry `entry` of the panel's `window` (any other `way`). False when that control is not shown.
bool leavePageBy(QWidget *page, QWidget *window, const QString &way, const QString &entry);
