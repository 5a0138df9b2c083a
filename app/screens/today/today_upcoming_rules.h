#pragma once

#include "models/booking_records.h"

#include <QDateTime>
#include <QList>

#include <chrono>

namespace today {
inline constexpr std::chrono::hours upcomingWindow{3};
// Whether the window from now reaches into tomorrow, so that tomorrow's bookings count too.
bool upcomingReachesTomorrow(const QDateTime &now);
// Today's bookings, and tomorrow's not already among them, that start within the window,
// earliest first.
QList<BookingOut> upcomingBookings(const QList<BookingOut> &today,
                                   const QList<BookingOut> &tomorrow, const QDateTime &now);
} // namespace today
