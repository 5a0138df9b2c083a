#include "providers/bookings_state_providers.h"

#include "core/json/iso_time.h"

#include <QHashFunctions>

#include <algorithm>

QTime BookingPreview::endTime() const {
  const int total = start.hour() * 60 + start.minute() + durationMinutes;
  const int hour = std::clamp(total / 60, 0, 23);
  const int minute = ((total % 60) + 60) % 60;
  return QTime(hour, minute);
}

QDateTime localMidnight(QDate day) {
  return day.startOfDay();
}

QDateTime stepDays(const QDateTime &day, int days) {
  return localMidnight(day.toLocalTime().date().addDays(days));
}

BookingsQuery bookingsQueryForDays(QDate from, QDate to) {
  return BookingsQuery{.fromDate = toUtcIsoString(from.startOfDay()),
                       .toDate = toUtcIsoString(to.endOfDay())};
}

size_t qHash(const BookingsDateRange &range, size_t seed) {
  return qHashMulti(seed, range.from, range.to);
}

CourtMap::CourtMap(const QList<CourtOut> &courts) {
  for (const CourtOut &court : courts) {
    const auto found = index_.constFind(court.id);
    if (found != index_.constEnd()) {
      courts_[*found] = court;
    } else {
      index_.insert(court.id, courts_.size());
      courts_.append(court);
    }
  }
}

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
    return QString::compare(a.name, b.name, Qt::CaseSensitive) < 0;
  });
  return active;
}
