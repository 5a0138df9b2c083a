/*
 * Turns clock times into minutes since midnight, does its arithmetic there and builds a QTime or a
 * length from the result. The functions share no state and can be called in any order. Placed
 * slots are converted to local time before they are compared with a court's day, and court hours
 * are parsed again from their text on each check.
 */
#include "models/agenda_slot_time.h"

#include <QStringList>

#include <algorithm>

namespace {

constexpr int minutesPerDay = 24 * 60;

int minuteOfDay(const QTime &time) {
  return time.hour() * 60 + time.minute();
}

int partOf(const QStringList &parts, qsizetype index, int fallback) {
  bool ok = false;
  const int value = parts.at(index).trimmed().toInt(&ok);
  return ok ? value : fallback;
}

} // namespace

QTime snapTo15(const QTime &time) {
  const int minute = time.minute();
  // From 53 on, the rounding below would give minute 60, which QTime does not accept, so the hour
  // moves instead. The clamp keeps hour 23 from becoming 24.
  if (minute >= 53) {
    return QTime(std::clamp(time.hour() + 1, 0, 23), 0);
  }
  // Integer division after adding 7 rounds to the nearest quarter: 10:07 gives 14 / 15 = 0 and
  // stays 10:00, 10:08 gives 15 / 15 = 1 and becomes 10:15.
  return QTime(time.hour(), (minute + 7) / 15 * 15);
}

bool occupiedBySlot(const QTime &time, const QString &courtId, const QDate &day,
                    const QList<TournamentSlotOut> &placed) {
  const int at = minuteOfDay(time);
  return std::any_of(placed.begin(), placed.end(), [&](const TournamentSlotOut &slot) {
    if (slot.courtId != courtId) {
      return false;
    }
    const QDateTime start = slot.startsAt.toLocalTime();
    if (start.date() != day) {
      return false;
    }
    const QDateTime end = slot.endsAt.toLocalTime();
    const int from = minuteOfDay(start.time());
    // Without the cut at 1440, a slot from 23:00 to 00:30 would end at minute 30, before its own
    // start, and cover nothing.
    const int to = end.date() > start.date() ? minutesPerDay : minuteOfDay(end.time());
    return from <= at && at < to;
  });
}

bool isWithinCourtHours(const QTime &start, int durationMinutes, const CourtOut &court) {
  const QStringList opening = court.firstSlotTime.split(QLatin1Char(':'));
  const QStringList closing = court.lastSlotEndTime.split(QLatin1Char(':'));
  if (opening.size() < 2 || closing.size() < 2) {
    return true;
  }
  // A part that is not a number falls back to the widest hour, 0 for opening and 23 for closing,
  // and to minute 0.
  const int opens = partOf(opening, 0, 0) * 60 + partOf(opening, 1, 0);
  int closes = partOf(closing, 0, 23) * 60 + partOf(closing, 1, 0);
  if (closes == 0) {
    closes = minutesPerDay;
  }
  const int from = minuteOfDay(start);
  // The end is not wrapped at midnight: 23:00 for 90 minutes gives 1470, beyond a closing of 1440,
  // and is refused.
  return from >= opens && from + durationMinutes <= closes;
}

QString courtHoursRefusal(const CourtOut &court, bool named) {
  return QStringLiteral("El horario está fuera del rango operativo ") +
         (named ? QStringLiteral("de ") + court.name + QLatin1Char(' ') : QString()) +
         QLatin1Char('(') + court.firstSlotTime + QStringLiteral("–") + court.lastSlotEndTime +
         QLatin1Char(')');
}

QTime slotEndTime(const QTime &start, int durationMinutes) {
  // C++ keeps the sign of a remainder, so a day is added and reduced again: a total of -30 becomes
  // 1410, which is 23:30.
  const int total =
      ((minuteOfDay(start) + durationMinutes) % minutesPerDay + minutesPerDay) % minutesPerDay;
  return QTime(total / 60, total % 60);
}

QTime steppedStart(const QTime &start, int deltaMinutes) {
  const int minute = std::clamp(minuteOfDay(start) + deltaMinutes, 0, latestStartMinute);
  return QTime(minute / 60, minute % 60);
}

int steppedDuration(int durationMinutes, int deltaMinutes) {
  return std::clamp(durationMinutes + deltaMinutes, shortestMatchMinutes, longestMatchMinutes);
}

int editedDurationMinutes(const TournamentSlotOut &slot) {
  const qint64 minutes = slot.startsAt.secsTo(slot.endsAt) / 60;
  // The cap of seven days is applied in 64 bits, before the value is narrowed to int.
  return minutes < 1 ? 90 : int(std::min<qint64>(minutes, 7 * minutesPerDay));
}
