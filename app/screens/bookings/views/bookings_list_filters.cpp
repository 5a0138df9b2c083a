/*
 * Turns bookings and the state of the list's controls into what is shown. filterBookingsList drops
 * what does not match and sorts the rest, and groupBookingsByDay splits a list by day without
 * disturbing the order inside a day. The court colours are worked out for the whole map at once
 * and then looked up by id.
 */
#include "screens/bookings/views/bookings_list_filters.h"

#include "core/theme/booking_colors.h"

#include <QMap>

#include <algorithm>
#include <utility>

void sortBookingsListBy(BookingsListFilter &filter, BookingsListSortField field) {
  if (filter.sortField == field) {
    filter.ascending = !filter.ascending;
  } else {
    filter.sortField = field;
    filter.ascending = true;
  }
}

QString bookingCourtName(const BookingOut &booking, const CourtMap &courts) {
  const CourtOut *court = courts.find(booking.courtId);
  return court ? court->name : QString();
}

QList<BookingOut> filterBookingsList(const QList<BookingOut> &bookings, const CourtMap &courts,
                                     const BookingsListFilter &filter) {
  const QString needle = filter.search.toLower();
  QList<BookingOut> kept;
  for (const BookingOut &booking : bookings) {
    if (filter.status && booking.status != *filter.status) {
      continue;
    }
    // Either name may match. A court missing from the map counts as an empty name, so then only
    // the display name can keep the booking.
    if (!needle.isEmpty() && !booking.displayName().toLower().contains(needle) &&
        !bookingCourtName(booking, courts).toLower().contains(needle)) {
      continue;
    }
    kept << booking;
  }
  // The keys are read once per booking, not once per comparison.
  QList<std::pair<QString, qsizetype>> keyed;
  // The sort field decides which of the two lists is filled; each entry pairs a key with its place
  // in `kept`.
  QList<std::pair<QDateTime, qsizetype>> timed;
  for (qsizetype i = 0; i < kept.size(); ++i) {
    switch (filter.sortField) {
    case BookingsListSortField::time:
      timed.append(std::make_pair(kept.at(i).startsAt, i));
      break;
    case BookingsListSortField::court:
      keyed.append(std::make_pair(bookingCourtName(kept.at(i), courts), i));
      break;
    case BookingsListSortField::player:
      keyed.append(std::make_pair(kept.at(i).displayName(), i));
      break;
    }
  }
  const bool ascending = filter.ascending;
  // Descending swaps the operands rather than reversing the result, so under the stable sort equal
  // keys keep their given order both ways: A and B, both at 10:00, stay A, B.
  const auto order = [ascending](const auto &a, const auto &b) {
    return ascending ? a.first < b.first : b.first < a.first;
  };
  QList<qsizetype> indices;
  if (filter.sortField == BookingsListSortField::time) {
    std::stable_sort(timed.begin(), timed.end(), order);
    for (const auto &entry : timed) {
      indices << entry.second;
    }
  } else {
    // QString's < compares UTF-16 code units: capitals before lower case, accents last.
    std::stable_sort(keyed.begin(), keyed.end(), order);
    for (const auto &entry : keyed) {
      indices << entry.second;
    }
  }
  QList<BookingOut> sorted;
  sorted.reserve(kept.size());
  for (const qsizetype index : indices) {
    sorted << kept.at(index);
  }
  return sorted;
}

QHash<QString, QRgb> bookingsListCourtColors(const CourtMap &courts) {
  QList<CourtOut> byName = courts.courts();
  std::stable_sort(byName.begin(), byName.end(),
                   [](const CourtOut &a, const CourtOut &b) { return a.name < b.name; });
  const auto &palette = theme::bookings::courtPalette;
  QHash<QString, QRgb> colors;
  for (qsizetype i = 0; i < byName.size(); ++i) {
    // With 8 colours the tenth court by name, i = 9, shares colour 1 with the second.
    colors.insert(byName.at(i).id, palette.at(std::size_t(i) % palette.size()));
  }
  return colors;
}

QRgb bookingsListCourtColor(const QHash<QString, QRgb> &colors, const QString &courtId) {
  return colors.value(courtId, theme::bookings::courtPalette.front());
}

QList<BookingsDayGroup> groupBookingsByDay(const QList<BookingOut> &bookings) {
  QMap<QDate, QList<BookingOut>> byDay;
  for (const BookingOut &booking : bookings) {
    // The day is taken after the change to local time: at UTC-3 a start of 01:30 UTC falls on the
    // day before.
    byDay[booking.startsAt.toLocalTime().date()] << booking;
  }
  QList<BookingsDayGroup> groups;
  for (auto it = byDay.cbegin(); it != byDay.cend(); ++it) {
    groups.append(BookingsDayGroup{it.key(), it.value()});
  }
  return groups;
}

BookingsDateRange bookingsListSpan(const QDateTime &date, BookingsRange range) {
  const QDateTime from = localMidnight(date.toLocalTime().date());
  // Every range but the month counts as 7 days. The end is the midnight that opens the last day,
  // hence `days - 1`: a week from 10 March ends at the start of 16 March.
  const int days = range == BookingsRange::month ? 30 : 7;
  return BookingsDateRange{from, stepDays(from, days - 1)};
}
