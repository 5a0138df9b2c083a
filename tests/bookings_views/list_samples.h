/*
 * Builds sample bookings for the list tests, first as the service's JSON and from that as the
 * parsed type, so both carry the same fields. Callers give a local start and a length.
 */
#pragma once

#include "hub_samples.h"

#include <QJsonObject>

// A booking of a walk-in customer, as the list shows it by name.
inline QJsonObject namedBookingJson(const QString &id, const QString &name, const QString &courtId,
                                    const QDateTime &start, int minutes = 90,
                                    const QString &status = QStringLiteral("booked")) {
  // The end is worked out and both times go out in UTC.
  QJsonObject json =
      bookingJson(id, courtId, start.toUTC().toString(Qt::ISODateWithMs),
                  start.addSecs(qint64(minutes) * 60).toUTC().toString(Qt::ISODateWithMs), status);
  json.insert(QStringLiteral("external_customer_name"), name);
  return json;
}

inline BookingOut namedBooking(const QString &id, const QString &name, const QString &courtId,
                               const QDateTime &start, int minutes = 90,
                               const QString &status = QStringLiteral("booked")) {
  return BookingOut::fromJson(namedBookingJson(id, name, courtId, start, minutes, status));
}
