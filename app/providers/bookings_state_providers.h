#pragma once

#include "core/state/state.h"
#include "models/booking_records.h"
#include "models/court_records.h"
#include "repositories/bookings_repository.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

// The shared state of the bookings hub: the bookings of a day or of a span of days, the club's
// courts by id and the active ones by name, the view and the day that staff chose, and the
// booking the quick-booking dialog is composing. Everything is kept for the life of the process;
// a change is always a fetch again, never a patch.

// The hub's views, in the order of its tabs.
enum class BookingsView { now, agenda, list, occupancy };

// A booking the quick-booking dialog is composing, drawn by the agenda as a ghost block.
struct BookingPreview {
  QString courtId{};
  QTime start{};
  int durationMinutes = 0;
  // It overlaps a booked booking on the same court.
  bool hasConflict = false;

  // The time of day the booking really ends: from 23:00 for 90 minutes that is 00:30 of the
  // next day, the end the service is sent.
  QTime endTime() const;

  friend bool operator==(const BookingPreview &, const BookingPreview &) = default;
};

// Calendar days in local time. A day is stepped on the calendar, never by 24 hours, so that a
// change to or from summer time neither repeats nor skips a day and every step lands on the
// local midnight that is the day's key.

// The first moment of the local day (midnight, or the first valid time where the clocks jump
// forward at midnight).
QDateTime localMidnight(QDate day);
// The local midnight `days` calendar days after (or before) the day of `day`.
QDateTime stepDays(const QDateTime &day, int days);
// The bounds of a list of bookings: from the first millisecond of `from` to the last of `to`,
// local days written in UTC.
BookingsQuery bookingsQueryForDays(QDate from, QDate to);

// A span of days of bookings; its two ends tell members of the family apart exactly.
struct BookingsDateRange {
  QDateTime from{};
  QDateTime to{};

  friend bool operator==(const BookingsDateRange &, const BookingsDateRange &) = default;
};
size_t qHash(const BookingsDateRange &range, size_t seed = 0);

// The courts by id in the service's order; a later court with an id already there takes its
// place.
class CourtMap {
public:
  CourtMap() = default;
  explicit CourtMap(const QList<CourtOut> &courts);

  const CourtOut *find(const QString &id) const;
  bool contains(const QString &id) const { return index_.contains(id); }
  // Each id once, where it first came.
  const QList<CourtOut> &courts() const { return courts_; }
  qsizetype size() const { return courts_.size(); }
  bool isEmpty() const { return courts_.isEmpty(); }

  friend bool operator==(const CourtMap &a, const CourtMap &b) { return a.courts_ == b.courts_; }

private:
  QList<CourtOut> courts_{};
  QHash<QString, qsizetype> index_{};
};

// The active courts sorted by name in plain character-code order (capitals first).
QList<CourtOut> activeCourtsByName(const QList<CourtOut> &courts);

// The selected club's bookings of the key's local calendar day (its time of day plays no part
// in the request, but each exact key is a member of its own); empty without a club.
extern const FutureProviderFamily<QList<BookingOut>, QDateTime> bookingsForDateProvider;

// The selected club's bookings from the start of `from`'s day to the end of `to`'s day.
extern const FutureProviderFamily<QList<BookingOut>, BookingsDateRange> bookingsForRangeProvider;

// Every court, active or not; empty while the courts first load or when they failed.
extern const Provider<CourtMap> courtMapProvider;

// The active courts by name; empty while the courts first load or when they failed.
extern const Provider<QList<CourtOut>> activeCourtsSortedProvider;

// Written only by the toolbar's view tabs.
extern const StateProvider<BookingsView> bookingsSelectedViewProvider;

// The chosen day as its local midnight; written only by the toolbar's date navigator. Taken
// once, on first read: it does not move on at midnight by itself.
extern const StateProvider<QDateTime> bookingsSelectedDateProvider;

// Set by the quick-booking dialog while it is open, cleared by the hub when it closes.
extern const StateProvider<std::optional<BookingPreview>> bookingPreviewProvider;
