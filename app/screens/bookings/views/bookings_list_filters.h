#pragma once

#include "models/booking_records.h"
#include "providers/bookings_state_providers.h"
#include "screens/bookings/widgets/bookings_range_selector.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// What the bookings list keeps of its controls, and the pure work it does with them on every
// build: filtering, sorting, grouping by day, the court colours and the span it asks for.

enum class BookingsListSortField { time, court, player };

struct BookingsListFilter {
  // As typed: not trimmed, so a blank searches for blanks.
  QString search{};
  // None for every status, else "booked" or "cancelled".
  std::optional<QString> status{};
  BookingsListSortField sortField = BookingsListSortField::time;
  bool ascending = true;
};

// The same field flips the direction; another one sorts by it upwards.
void sortBookingsListBy(BookingsListFilter &filter, BookingsListSortField field);

// The court's name, empty when the court is not in the map.
QString bookingCourtName(const BookingOut &booking, const CourtMap &courts);

// A filtered, sorted copy. The search is a case-insensitive substring of the display name or
// of the court's name, without folding accents; names compare by character code.
QList<BookingOut> filterBookingsList(const QList<BookingOut> &bookings, const CourtMap &courts,
                                     const BookingsListFilter &filter);

// Every court of the map, inactive ones too, sorted by name, takes the palette colour of its
// place modulo 8.
QHash<QString, QRgb> bookingsListCourtColors(const CourtMap &courts);
// The court's colour, or the first of the palette for a court without one.
QRgb bookingsListCourtColor(const QHash<QString, QRgb> &colors, const QString &courtId);

struct BookingsDayGroup {
  QDate day;
  QList<BookingOut> bookings;
};

// By the local day each booking starts, the days ascending, each group in the given order.
QList<BookingsDayGroup> groupBookingsByDay(const QList<BookingOut> &bookings);

// A week or a month from the local day of `date`: that day's midnight to the midnight 6 or 29
// calendar days later. A day has no span of its own.
BookingsDateRange bookingsListSpan(const QDateTime &date, BookingsRange range);
