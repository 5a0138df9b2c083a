/*
 * Turns calendar days into the UTC bounds of booking requests and holds the state that the hub's
 * screens share. The day and range families send their keys through bookingsQueryForDays, which
 * works on dates alone. The court map and the sorted list both derive from courtsListProvider, so
 * they follow the same courts.
 */
#include "providers/bookings_state_providers.h"

#include "core/json/iso_time.h"
#include "core/platform/clock.h"
#include "providers/booking_providers.h"
#include "providers/club_scoped.h"
#include "providers/court_providers.h"

#include <QHashFunctions>

#include <algorithm>

QTime BookingPreview::endTime() const {
  constexpr int minutesPerDay = 24 * 60;
  const int total = start.hour() * 60 + start.minute() + durationMinutes;
  // The second modulo brings a negative total into 0..1439, since % keeps the sign in C++. 23:00
  // plus 90 is 1470, which gives 30, so 00:30; 00:10 minus 30 is -20, which gives 1420, so 23:40.
  const int minute = ((total % minutesPerDay) + minutesPerDay) % minutesPerDay;
  return QTime(minute / 60, minute % 60);
}

QDateTime localMidnight(QDate day) {
  return day.startOfDay();
}

QDateTime stepDays(const QDateTime &day, int days) {
  // A `day` held in UTC is turned to local time first, as its local date may differ from its own.
  return localMidnight(day.toLocalTime().date().addDays(days));
}

BookingsQuery bookingsQueryForDays(QDate from, QDate to) {
  return BookingsQuery{.fromDate = toUtcIsoString(from.startOfDay()),
                       .toDate = toUtcIsoString(to.endOfDay())};
}

size_t qHash(const BookingsDateRange &range, size_t seed) {
  // Both ends go in, the same fields operator== compares, since equal keys must hash alike.
  return qHashMulti(seed, range.from, range.to);
}

CourtMap::CourtMap(const QList<CourtOut> &courts) {
  for (const CourtOut &court : courts) {
    const auto found = index_.constFind(court.id);
    if (found != index_.constEnd()) {
      // Overwriting in place keeps the positions in index_ valid: ids a, b, a leave two courts,
      // with the second a at position 0.
      courts_[*found] = court;
    } else {
      // The size is read before the append, so it is the position this court is about to take.
      index_.insert(court.id, courts_.size());
      courts_.append(court);
    }
  }
}

// Null for an unknown id. The pointer leads into courts_, so it must not outlive the map.
const CourtOut *CourtMap::find(const QString &id) const {
  const auto found = index_.constFind(id);
  return found == index_.constEnd() ? nullptr : &courts_.at(*found);
}

QList<CourtOut> activeCourtsByName(const QList<CourtOut> &courts) {
  QList<CourtOut> active;
  std::copy_if(courts.begin(), courts.end(), std::back_inserter(active),
               [](const CourtOut &court) { return court.isActive; });
  // Code units, not the locale's collation: "Alpha" < "Beta" < "alpha".
  std::stable_sort(active.begin(), active.end(), [](const CourtOut &a, const CourtOut &b) {
    // Equal names compare false both ways, so the stable sort leaves those courts in the order
    // they came.
    return QString::compare(a.name, b.name, Qt::CaseSensitive) < 0;
  });
  return active;
}

const FutureProviderFamily<QList<BookingOut>, QDateTime> bookingsForDateProvider =
    clubScopedFamily<QDateTime>(
        bookingsRepositoryProvider,
        [](const BookingsRepository &repository, const QString &clubId, const QDateTime &day) {
          // The same date twice asks for one whole day. date() reads the key as it stands, without
          // turning it to local time, so keys should be local.
          return repository.listBookings(clubId, bookingsQueryForDays(day.date(), day.date()));
        });

const FutureProviderFamily<QList<BookingOut>, BookingsDateRange> bookingsForRangeProvider =
    clubScopedFamily<BookingsDateRange>(
        bookingsRepositoryProvider, [](const BookingsRepository &repository, const QString &clubId,
                                       const BookingsDateRange &range) {
          return repository.listBookings(clubId,
                                         bookingsQueryForDays(range.from.date(), range.to.date()));
        });

const Provider<CourtMap> courtMapProvider([](Ref &ref) {
  const AsyncValue<QList<CourtOut>> courts = ref.watch(courtsListProvider);
  const QList<CourtOut> *list = courts.valueOrNull();
  return list ? CourtMap(*list) : CourtMap();
});

const Provider<QList<CourtOut>> activeCourtsSortedProvider([](Ref &ref) {
  const AsyncValue<QList<CourtOut>> courts = ref.watch(courtsListProvider);
  const QList<CourtOut> *list = courts.valueOrNull();
  return list ? activeCourtsByName(*list) : QList<CourtOut>();
});

const StateProvider<BookingsView> bookingsSelectedViewProvider([](Ref &) {
  return BookingsView::now;
});

const StateProvider<QDateTime> bookingsSelectedDateProvider([](Ref &) {
  return localMidnight(Clock::today());
});

const StateProvider<std::optional<BookingPreview>> bookingPreviewProvider([](Ref &) {
  return std::optional<BookingPreview>();
});
