/*
 * Measures how full each court is on each day and turns that share into a colour level, a label
 * and a percentage. Booked bookings are first counted by court id and local day key; each count is
 * then divided by the whole slots between the court's opening and closing times. The day key joins
 * the two passes and the later lookup, so every side must build it with occupancyDayKey. No state
 * is kept between calls.
 */
#include "screens/bookings/views/occupancy_matrix.h"

#include "providers/bookings_state_providers.h"
#include "screens/common/court_time.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

struct ClockTime {
  int hour;
  int minute;
};

// "HH:mm", "H" or anything else: the parts that do not read as whole numbers take the
// defaults, so a court with unreadable hours is still measured.
ClockTime readClockTime(const QString &text, int defaultHour) {
  // "9:30" gives 9 and 30, "9" gives 9 and 0, and "x:30" gives the default hour with 30 minutes.
  // An empty text splits into one empty part, which fails to parse and also takes the default
  // hour.
  const QStringList parts = text.split(QLatin1Char(':'));
  bool hourOk = false;
  const int hour = parts.value(0).toInt(&hourOk);
  bool minuteOk = false;
  const int minute = parts.size() > 1 ? parts.at(1).toInt(&minuteOk) : 0;
  return {hourOk ? hour : defaultHour, minuteOk ? minute : 0};
}

// A court's last slot end: "00:00" closes the day, as everywhere else a court's day is read.
int closingMinuteOf(const ClockTime &end) {
  // "24:00" is not a valid QTime, so it skips endMinuteOfDay and is computed by hand as 1440.
  const QTime time(end.hour, end.minute);
  return time.isValid() ? endMinuteOfDay(time) : end.hour * 60 + end.minute;
}

constexpr int defaultFirstHour = 8;
constexpr int defaultLastHour = 23;

} // namespace

int totalSlotsForCourt(const CourtOut &court) {
  if (court.slotDurationMinutes <= 0) {
    return 0;
  }
  const ClockTime start = readClockTime(court.firstSlotTime, defaultFirstHour);
  const ClockTime end = readClockTime(court.lastSlotEndTime, defaultLastHour);
  // 08:00 to 23:00 with 90-minute slots is 1380 - 480 = 900 minutes, so 10 slots; with 120-minute
  // slots 7.5 is floored to 7. A closing time before the opening gives a negative result, which
  // buildOccupancyMatrix treats as no slots.
  const int span = closingMinuteOf(end) - start.hour * 60 - start.minute;
  return int(std::floor(double(span) / double(court.slotDurationMinutes)));
}

QString occupancyDayKey(const QDateTime &when) {
  // The conversion comes first because the date can change with it: 01:30 UTC on the 2nd is still
  // the 1st three hours west of UTC.
  return when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd"));
}

QList<QDateTime> occupancyDays(const QDateTime &from, int days) {
  QList<QDateTime> list;
  // A negative count reserves nothing and skips the loop, so the list comes back empty.
  list.reserve(std::max(days, 0));
  for (int i = 0; i < days; ++i) {
    list << stepDays(from, i);
  }
  return list;
}

OccupancyMatrix buildOccupancyMatrix(const QList<CourtOut> &courts,
                                     const QList<BookingOut> &bookings, const QDateTime &from,
                                     int days) {
  // Counted once per booking rather than once per cell: a month of a busy club stays cheap.
  QHash<QString, QHash<QString, int>> counts;
  for (const BookingOut &booking : bookings) {
    if (booking.status == u"booked") {
      ++counts[booking.courtId][occupancyDayKey(booking.startsAt)];
    }
  }
  const QList<QDateTime> dayList = occupancyDays(from, days);
  OccupancyMatrix matrix;
  for (const CourtOut &court : courts) {
    const int total = totalSlotsForCourt(court);
    // A court without bookings gets an empty hash here, so each of its days still receives a 0
    // entry below.
    const QHash<QString, int> courtCounts = counts.value(court.id);
    QHash<QString, double> &row = matrix[court.id];
    for (const QDateTime &day : dayList) {
      const QString key = occupancyDayKey(day);
      const int count = courtCounts.value(key);
      // 3 bookings in 10 slots give 0.3, and 12 in 10 are held at 1. The test on total also keeps
      // the division away from zero and negative slot counts.
      row.insert(key, total > 0 ? std::clamp(double(count) / double(total), 0.0, 1.0) : 0.0);
    }
  }
  return matrix;
}

double occupancyAt(const OccupancyMatrix &matrix, const QString &courtId, const QString &dayKey) {
  const auto row = matrix.constFind(courtId);
  return row == matrix.constEnd() ? 0.0 : row->value(dayKey, 0.0);
}

// Tested from the top down, with each lower bound included: 0.65 is high, 0.64 is medium. Even one
// booking in 20 slots, 0.05, is low, so free is left for a share of 0.
OccupancyLevel occupancyLevelOf(double occupancy) {
  if (occupancy >= 0.90) {
    return OccupancyLevel::full;
  }
  if (occupancy >= 0.65) {
    return OccupancyLevel::high;
  }
  if (occupancy >= 0.35) {
    return OccupancyLevel::medium;
  }
  if (occupancy > 0) {
    return OccupancyLevel::low;
  }
  return OccupancyLevel::free;
}

QString occupancyLevelLabel(OccupancyLevel level) {
  switch (level) {
  case OccupancyLevel::free:
    return QStringLiteral("Libre");
  case OccupancyLevel::low:
    return QStringLiteral("Baja");
  case OccupancyLevel::medium:
    return QStringLiteral("Media");
  case OccupancyLevel::high:
    return QStringLiteral("Alta");
  case OccupancyLevel::full:
    return QStringLiteral("Completa");
  }
  return QString();
}

// The level comes from the unrounded share, so 0.897 reads "90" while its colour level is still
// high.
QString occupancyPercentText(double occupancy) {
  return QString::number(std::lround(100.0 * occupancy));
}
