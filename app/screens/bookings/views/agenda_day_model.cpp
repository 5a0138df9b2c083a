/*
 * Maps instants to minutes of the grid day and those minutes to vertical pixel offsets, so that
 * gaps, ghost and hit tests share one scale. The constructor fixes the day, metrics and hour
 * range, and later calls only read them. Offsets taken or returned by the plain conversions start
 * at the first hour's line, while the tops in finished gaps and ghosts already include the inset,
 * so the two must not be mixed.
 */
#include "screens/bookings/views/agenda_day_model.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

constexpr int minutesPerDay = 24 * 60;

// Held to lo..hi; never called with hi below lo (an empty grid draws nothing).
double heldTo(double value, double lo, double hi) {
  return std::max(lo, std::min(value, std::max(lo, hi)));
}

} // namespace

AgendaDayModel::AgendaDayModel(QDate day, const QList<CourtOut> &courts,
                               const AgendaGridMetrics &metrics)
    : day_(day), metrics_(metrics), range_(hourRange(courts)) {
}

double AgendaDayModel::bodyHeight() const {
  return isEmpty() ? 0 : range_.hours() * metrics_.hourHeight;
}

bool AgendaDayModel::isToday(const QDateTime &now) const {
  return now.toLocalTime().date() == day_;
}

int AgendaDayModel::minuteOfDay(const QDateTime &instant) const {
  const QDateTime local = instant.toLocalTime();
  const QTime time = local.time();
  // The day difference keeps minutes increasing across midnight: 00:30 on the next day gives 1440
  // + 30 = 1470, and 23:00 on the day before gives -60. Seconds are dropped.
  return int(day_.daysTo(local.date())) * minutesPerDay + time.hour() * 60 + time.minute();
}

AgendaInterval AgendaDayModel::intervalOf(const BookingOut &booking) const {
  return {minuteOfDay(booking.startsAt), minuteOfDay(booking.endsAt)};
}

double AgendaDayModel::offsetOfMinutes(double minutesFromStart) const {
  return minutesFromStart / 60.0 * metrics_.hourHeight;
}

double AgendaDayModel::yForMinute(int minute) const {
  // With a grid from 8 and 80 pixels per hour, 08:30 is minute 510, so 30 minutes past the first
  // line, at 40. Earlier minutes give negative offsets.
  return offsetOfMinutes(double(minute) - range_.start * 60);
}

double AgendaDayModel::yForTime(const QDateTime &instant) const {
  return yForMinute(minuteOfDay(instant));
}

QTime AgendaDayModel::timeAtY(double y) const {
  return agendaTimeAtY(range_.start, y, metrics_.hourHeight, 10);
}

bool AgendaDayModel::occupied(const QList<BookingOut> &courtBookings, double y) const {
  return std::any_of(courtBookings.begin(), courtBookings.end(), [&](const BookingOut &booking) {
    const AgendaInterval span = intervalOf(booking);
    // Status is not looked at here, unlike in freeSlots, so every booking in the list counts.
    return yForMinute(span.start) <= y && y <= yForMinute(span.end);
  });
}

QList<AgendaFreeGap> AgendaDayModel::freeSlots(const CourtOut &court,
                                               const QList<BookingOut> &courtBookings,
                                               const QDateTime &now) const {
  QList<AgendaFreeGap> gaps;
  const int first = minutesOf(court.firstSlotTime);
  const int last = courtClosingMinutesOf(court.lastSlotEndTime);
  if (first >= last) {
    return gaps;
  }
  // Without a positive slot length, a gap needs a full hour to count.
  const int smallest = court.slotDurationMinutes > 0 ? court.slotDurationMinutes : 60;

  QList<AgendaInterval> intervals;
  for (const BookingOut &booking : courtBookings) {
    if (booking.status == u"booked") {
      intervals << intervalOf(booking);
    }
  }
  // The sweep below needs ascending starts; the order of the passed list is not relied on.
  std::stable_sort(
      intervals.begin(), intervals.end(),
      [](const AgendaInterval &a, const AgendaInterval &b) { return a.start < b.start; });

  const auto addGap = [&](int from, int to) {
    const int length = to - from;
    if (length < smallest) {
      return;
    }
    gaps << AgendaFreeGap{.time = QTime(from / 60, from % 60),
                          .minutes = length,
                          .top = yForMinute(from) + metrics_.topInset,
                          .height = offsetOfMinutes(length)};
  };

  int cursor = first;
  if (isToday(now)) {
    const QTime time = now.toLocalTime().time();
    const int nowMinutes = time.hour() * 60 + time.minute();
    if (first < nowMinutes) {
      // Rounds up to the next ten minutes, so no gap starts in the past: 09:01 is 541 and gives
      // 550, while 540 stays 540.
      cursor = (nowMinutes + 9) / 10 * 10;
    }
  }
  for (const AgendaInterval &interval : intervals) {
    if (cursor < interval.start) {
      addGap(cursor, interval.start);
    }
    // The cursor never moves back, so a booking inside a longer one, or one that ended before now,
    // opens no false gap: after 600 to 720, one of 630 to 660 leaves it at 720.
    cursor = std::max(cursor, interval.end);
  }
  if (cursor < last) {
    addGap(cursor, last);
  }
  return gaps;
}

std::optional<AgendaGhost> AgendaDayModel::buildGhost(const std::optional<BookingPreview> &preview,
                                                      const QString &courtId) const {
  if (!preview || preview->courtId != courtId || isEmpty()) {
    return std::nullopt;
  }
  const double body = bodyHeight();
  const double smallest = metrics_.minGhostHeight;
  const int start = preview->start.hour() * 60 + preview->start.minute();
  // The top is held first so that at least the smallest height remains below it. On a desktop grid
  // from 8 to 22 the body is 1120 tall; a start at 21:50 would lie near 1107, is held to 1100, and
  // the height becomes 20. The labels keep the real times.
  const double y = heldTo(yForMinute(start), 0, body - smallest);
  const double height = heldTo(offsetOfMinutes(preview->durationMinutes), smallest, body - y);
  return AgendaGhost{.top = y + metrics_.topInset,
                     .height = height,
                     .hasConflict = preview->hasConflict,
                     .startLabel = formatTimeOfDay(preview->start),
                     .endLabel = formatTimeOfDay(preview->endTime())};
}

int AgendaDayModel::minutesOf(const QString &text) {
  return courtMinutesOf(text);
}

AgendaHourRange AgendaDayModel::hourRange(const QList<CourtOut> &courts) {
  return agendaHourRange(courts);
}

QString AgendaDayModel::formatTimeOfDay(const QTime &time) {
  return QStringLiteral("%1:%2")
      .arg(time.hour(), 2, 10, QLatin1Char('0'))
      .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

int AgendaDayModel::colorIndex(int position) {
  // The remainder of a negative number is negative in C++, hence the second step: -1 gives 7, and
  // 8 gives 0.
  return ((position % 8) + 8) % 8;
}

QRgb AgendaDayModel::courtColor(int position) {
  return agendaCourtColor(position);
}
