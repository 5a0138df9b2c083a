#pragma once

#include "models/event_hall_records.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class QWidget;

// Asks how the balance of a hall booking is paid at the desk: "cash" or "transfer", or nothing
// when the person goes back or closes the dialog.
QCoro::Task<std::optional<QString>> askCollectMethod(QWidget *anchor, EventHallBookingOut booking,
                                                     EventHallBalance balance);
