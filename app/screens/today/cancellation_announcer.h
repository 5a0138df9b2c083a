#pragma once

#include "models/booking_records.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>

// Tells the desk of the day's bookings that were cancelled elsewhere. It compares each new list
// of one day's bookings with the one seen before; the first list of a day only seeds it.
class CancellationAnnouncer {
public:
  // The court's name for an id, none when the club has no such court.
  using CourtName = std::function<std::optional<QString>(const QString &courtId)>;

  // The messages the new list calls for, in the order of the list seen before. Each booking is
  // announced at most once per day.
  QStringList feed(const QDate &day, const QList<BookingOut> &bookings, const CourtName &courtName);

  // The day whose list was seen last, none before the first.
  std::optional<QDate> day() const { return day_; }

private:
  std::optional<QDate> day_{};
  QList<BookingOut> snapshot_{};
  QSet<QString> announced_{};
};
