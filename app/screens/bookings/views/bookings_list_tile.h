#pragma once

#include "models/booking_records.h"

#include <QColor>
#include <QMetaType>

class QWidget;

// One booking of a list of tiles as its row shows it: the compact tile's look, opened on a tap,
// with the booking's menu of its detail and, while it is booked, its cancellation.
struct BookingsListTileValues {
  BookingOut booking;
  // "Cancha" when the court is not known.
  QString courtName;
  QColor accent;

  friend bool operator==(const BookingsListTileValues &, const BookingsListTileValues &) = default;
};
Q_DECLARE_METATYPE(BookingsListTileValues)

// "08:00–09:30", in local time.
QString bookingsListTimeRange(const BookingOut &booking);

// The booking's status and origin as the table shows them.
QWidget *makeBookingsListStatusCell(const QString &status, QWidget *parent = nullptr);
QWidget *makeBookingsListOriginCell(const QString &origin, QWidget *parent = nullptr);
