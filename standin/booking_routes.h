#pragma once

#include "route_table.h"
#include "standin_state.h"

#include <QJsonObject>
#include <QString>

// The club's court bookings as the desk works them: a court's free slots of a day, bookings
// for app players and for walk-in customers (also as a fixed weekly slot), moving, cancelling
// and charging them, ending a fixed slot or skipping one of its dates, and the waitlist. A
// booking never shares its court's time with another booking that is not cancelled.
void addBookingRoutes(ServiceRouteTable &routes, StandinState &state);

// A booking as the service answers it, for the demo data to store the same shape. `fields`
// overrides the defaults (a walk-in customer, a deposit, a status).
QJsonObject bookingRecord(const StandinState &state, const QString &clubId,
                          const QJsonObject &court, const QDateTime &start, const QDateTime &end,
                          const QString &createdBy, const QJsonObject &fields = {});
