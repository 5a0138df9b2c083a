/*
 * Turns courts, bookings and a date range into one occupancy share per court. Booked minutes are
 * first summed by court id, then divided by the minutes the court is open over the range's days.
 * Opening and closing texts share one parser, and closingMinutes adds the midnight rule on top of
 * it.
 */
#include "screens/stats/court_occupancy.h"

#include "core/theme/stats_colors.h"
#include "providers/bookings_state_providers.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace {

constexpr qint64 daySeconds = 24 * 60 * 60;
constexpr int midnightClose = 24 * 60;

int wholeOrZero(const QString &part) {
  bool ok = false;
  const int value = part.trimmed().toInt(&ok);
  return ok ? value : 0;
}

// "00:00" as the end of a court's day is the midnight that closes it, as everywhere else the
// panel reads a court's hours: a court open until midnight is not a court with no hours.
int closingMinutes(const QString &text) {
  const int minutes = minutesOfCourtTime(text);
  return minutes == 0 ? midnightClose : minutes;
}

bool takesTheCourt(const BookingOut &booking) {
  return booking.status == u"booked" || booking.status == u"completed";
}

} // namespace

int minutesOfCourtTime(const QString &text) {
  const QStringList parts = text.split(u':');
  const int hours = wholeOrZero(parts.value(0));
  const int minutes = parts.size() > 1 ? wholeOrZero(parts.at(1)) : 0;
  return hours * 60 + minutes;
}

QList<CourtOccupancy> occupancyByCourt(const QList<CourtOut> &courts,
                                       const QList<BookingOut> &bookings, const DateRange &range) {
  // Whole days, and at least one, so a range of a few hours still has a day to divide by.
  const qint64 days = std::max<qint64>(1, range.from.secsTo(range.to) / daySeconds);
  QHash<QString, qint64> bookedMinutes;
  for (const BookingOut &booking : bookings) {
    if (takesTheCourt(booking)) {
      // A booking that ends before it starts adds 0 instead of taking minutes from the court's
      // other bookings.
      bookedMinutes[booking.courtId] +=
          std::max<qint64>(0, booking.startsAt.secsTo(booking.endsAt) / 60);
    }
  }
  const QList<CourtOut> sorted = activeCourtsByName(courts);
  QList<CourtOccupancy> rows;
  const auto &palette = theme::stats::courtPalette;
  for (qsizetype i = 0; i < sorted.size(); ++i) {
    const CourtOut &court = sorted.at(i);
    const qint64 span = std::max(0, closingMinutes(court.lastSlotEndTime) -
                                        minutesOfCourtTime(court.firstSlotTime));
    // Open from 08:00 to 00:00 is 1440 - 480 = 960 minutes; over 7 days that is 6720, so 1680
    // booked minutes give a rate of 0.25.
    const qint64 capacity = days * span;
    const double rate =
        capacity >= 1
            ? std::clamp(double(bookedMinutes.value(court.id)) / double(capacity), 0.0, 1.0)
            : 0.0;
    // The colour follows the place in the sorted list and starts over when the palette runs out.
    rows.append({theme::color(palette.at(std::size_t(i) % palette.size())), court.name, rate});
  }
  return rows;
}
