#pragma once

#include "models/booking_records.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>

class QWidget;

// The sheet of the waitlist's wishes for a day; it only shows them, as they were when it
// opened, and ends when the person closes it.
QCoro::Task<> showWaitlistDetail(QWidget *anchor, QList<WaitlistEntryOut> entries, QDate day);
