/*
 * Formats a booking's span in local clock time and builds the status and origin widgets of a table
 * row.
 */
#include "screens/bookings/views/bookings_list_tile.h"

#include "screens/bookings/widgets/booking_origin_chip.h"
#include "screens/bookings/widgets/booking_status_badge.h"

QString bookingsListTimeRange(const BookingOut &booking) {
  const QString format = QStringLiteral("HH:mm");
  // 0x2013 is the en dash. No date appears: a late booking reads 23:00–00:30.
  return booking.startsAt.toLocalTime().toString(format) + QChar(0x2013) +
         booking.endsAt.toLocalTime().toString(format);
}

QWidget *makeBookingsListStatusCell(const QString &status, QWidget *parent) {
  return new BookingStatusBadge(status, parent);
}

QWidget *makeBookingsListOriginCell(const QString &origin, QWidget *parent) {
  return new BookingOriginChip(origin, parent);
}
