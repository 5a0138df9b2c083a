#pragma once

#include "core/router/route.h"

#include <QString>

#include <vector>

// The addresses of the area, built here only: ids are percent-encoded as one segment.
namespace routes {
// The bookings hub.
QString bookingsHub();
// The manual booking form.
QString newBooking();
} // namespace routes

// Bookings, in section 1 of the shell.
std::vector<Route> bookingRoutes();
