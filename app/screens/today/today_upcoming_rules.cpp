/*
 * Picks the bookings that start within `upcomingWindow` of a given moment, merging two days' lists
 * by booking id so that a window crossing midnight is still covered.
 */
#include "screens/today/today_upcoming_rules.h"

#include <QSet>

#include <algorithm>

namespace today {

bool upcomingReachesTomorrow(const QDateTime &now) {
  const QDateTime local = now.toLocalTime();
  // At 21:30 the window ends at 00:30 tomorrow, which gives true; at 20:59 it ends at 23:59, which
  // gives false.
  return local.addMSecs(std::chrono::milliseconds(upcomingWindow).count()).date() != local.date();
}

QList<BookingOut> upcomingBookings(const QList<BookingOut> &today,
                                   const QList<BookingOut> &tomorrow, const QDateTime &now) {
  QList<BookingOut> all = today;
  QSet<QString> seen;
  for (const BookingOut &booking : today)
    seen.insert(booking.id);
  for (const BookingOut &booking : tomorrow)
    if (!seen.contains(booking.id))
      all << booking;
  QList<BookingOut> soon;
  for (const BookingOut &booking : std::as_const(all))
    if (booking.isUpcoming(now, upcomingWindow))
      soon << booking;
  std::stable_sort(soon.begin(), soon.end(), [](const BookingOut &a, const BookingOut &b) {
    return a.startsAt < b.startsAt;
  });
  return soon;
}

} // namespace today
