#pragma once

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

// The detail of one tab, above whatever sheet or page `anchor` belongs to; completes when the
// sheet closes.
QCoro::Task<> showTabDetailSheet(QWidget *anchor, QString tabId);
