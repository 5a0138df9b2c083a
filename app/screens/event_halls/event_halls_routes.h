#pragma once

#include "core/router/route.h"

#include <QString>

#include <vector>

// The addresses of the area, built here only: ids are percent-encoded as one segment.
namespace routes {
// The event halls.
QString eventHalls();
// The form of a new hall.
QString newEventHall();
// The form of an existing hall.
QString eventHallEdit(const QString &hallId);
// The event hall bookings.
QString eventHallBookings();
} // namespace routes

// Event halls, below the settings hub.
std::vector<Route> eventHallRoutes();
