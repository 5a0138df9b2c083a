/*
 * Does its arithmetic in minutes since midnight, turning a QTime into a number and back, so that
 * rounding and limits are plain integer steps. The conflict search works on full local date-times
 * instead, since a booking may run past midnight.
 */
#include "screens/bookings/quick_booking/quick_booking_times.h"

#include <algorithm>

namespace quick_booking {

namespace {

int minuteOfDay(const QTime &time) {
  return time.hour() * 60 + time.minute();
}

// Expects 0 to 1439: 1440 would ask for hour 24, which QTime treats as invalid, so callers apply
// their limit first.
QTime timeOfMinute(int minute) {
  return QTime(minute / 60, minute % 60);
}

} // namespace

QTime snapToInterval(const QTime &time) {
  // 10:14 is 614, plus 5 is 619, cut to 610, or 10:10; 10:15 reaches 620, or 10:20. 23:56 rounds
  // to 1440 and is held to 1430.
  const int rounded = (minuteOfDay(time) + stepMinutes / 2) / stepMinutes * stepMinutes;
  return timeOfMinute(std::min(rounded, latestStartMinute));
}

QTime adjustedStart(const QTime &start, int delta) {
  return timeOfMinute(std::clamp(minuteOfDay(start) + delta, 0, latestStartMinute));
}

int adjustedDuration(int minutes, int delta) {
  return std::clamp(minutes + delta, minDuration, maxDuration);
}

QString durationLabel(int minutes) {
  const int hours = minutes / 60;
  const int rest = minutes % 60;
  if (hours == 0) {
    return QString::number(rest) + QStringLiteral("min");
  }
  if (rest == 0) {
    return QString::number(hours) + QStringLiteral("h");
  }
  return QStringLiteral("%1h %2min").arg(hours).arg(rest);
}

QString formatTime(const QTime &time) {
  return QStringLiteral("%1:%2")
      .arg(time.hour(), 2, 10, QLatin1Char('0'))
      .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

BookingInterval bookingInterval(const QDate &day, const QTime &start, int durationMinutes) {
  // Seconds are dropped, so touching bookings compare equal at their ends.
  const QDateTime from(day, QTime(start.hour(), start.minute()));
  return BookingInterval{.start = from, .end = from.addSecs(qint64(durationMinutes) * 60)};
}

std::optional<BookingOut> findConflict(const QList<BookingOut> &dayBookings, const QString &courtId,
                                       const BookingInterval &interval) {
  for (const BookingOut &booking : dayBookings) {
    if (booking.courtId != courtId || booking.status != QStringLiteral("booked")) {
      continue;
    }
    const QDateTime start = booking.startsAt.toLocalTime();
    const QDateTime end = booking.endsAt.toLocalTime();
    if (start < interval.end && interval.start < end) {
      return booking;
    }
  }
  return std::nullopt;
}

} // namespace quick_booking
