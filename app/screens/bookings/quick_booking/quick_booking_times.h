#pragma once

#include "models/booking_records.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

// The time arithmetic of the quick booking: where a proposed start lands, how far the steppers
// go, what the end reads and which booking of the day is in the way.
namespace quick_booking {

// The steppers move by this much, and a proposed start is rounded to it.
inline constexpr int stepMinutes = 10;
inline constexpr int minDuration = 10;
inline constexpr int maxDuration = 240;
inline constexpr int initialDuration = 90;
// The latest start on the ten-minute grid: a start is never moved back past it.
inline constexpr int latestStartMinute = 23 * 60 + 50;

// Rounded to the nearest ten minutes (a half rounds up), held to 23:50 so that a late tap
// never jumps back to an earlier hour.
QTime snapToInterval(const QTime &time);
// The start moved by `delta` minutes, held to 00:00..23:50.
QTime adjustedStart(const QTime &start, int delta);
// The length moved by `delta` minutes, held to 10..240.
int adjustedDuration(int minutes, int delta);
// "40min", "2h", "1h 30min".
QString durationLabel(int minutes);
// "09:05".
QString formatTime(const QTime &time);

struct BookingInterval {
  QDateTime start;
  QDateTime end;
};
// On `day` in local time from `start` for `durationMinutes`; the end may fall on the next day.
BookingInterval bookingInterval(const QDate &day, const QTime &start, int durationMinutes);

// The first booked booking of `courtId` among `dayBookings` that overlaps `interval`; touching
// ends do not overlap.
std::optional<BookingOut> findConflict(const QList<BookingOut> &dayBookings, const QString &courtId,
                                       const BookingInterval &interval);

} // namespace quick_booking
