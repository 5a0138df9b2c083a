/*
 * Converts a hall's hours between the rows the service stores and the seven days the form edits,
 * and checks the edited days. Loading goes through hallWeekFromSchedules, which fills any gap with
 * default times; saving goes through hallSchedulesFromWeek, which drops no day.
 */
#include "screens/event_halls/hall_week.h"

#include "screens/common/court_time.h"

#include <QStringList>
#include <QTime>

namespace {

const QTime defaultOpening(9, 0);
const QTime defaultClosing(23, 0);

// "HH:mm" as the service stores it: two whole numbers around the colon, within a day.
QTime storedTime(const QString &text, const QTime &fallback) {
  const QStringList parts = text.split(QLatin1Char(':'));
  // Exactly two parts: "9:5" reads as 09:05, but "09:00:00" has three and falls back.
  if (parts.size() != 2) {
    return fallback;
  }
  bool hourRead = false;
  bool minuteRead = false;
  const int hour = parts.at(0).trimmed().toInt(&hourRead);
  const int minute = parts.at(1).trimmed().toInt(&minuteRead);
  const QTime time(hour, minute);
  // toInt gives 0 when it fails, so "ab:30" would pass as 00:30 without the two flags. isValid
  // turns away numbers out of range, such as "24:00".
  return hourRead && minuteRead && time.isValid() ? time : fallback;
}

int minuteOfDay(const QTime &time) {
  return time.hour() * 60 + time.minute();
}

} // namespace

QList<DaySchedule> defaultHallWeek() {
  QList<DaySchedule> days;
  for (int day = 0; day < 7; ++day) {
    days.append(
        {.day = day, .isOpen = true, .openTime = defaultOpening, .closeTime = defaultClosing});
  }
  return days;
}

QList<DaySchedule> hallWeekFromSchedules(const QList<EventHallScheduleOut> &schedules) {
  if (schedules.isEmpty()) {
    return defaultHallWeek();
  }
  QList<DaySchedule> days;
  // Going by day rather than by row puts the result in day order whatever order the rows come in,
  // and leaves out rows whose day is not 0 to 6.
  for (int day = 0; day < 7; ++day) {
    DaySchedule shown{
        .day = day, .isOpen = false, .openTime = defaultOpening, .closeTime = defaultClosing};
    for (const EventHallScheduleOut &row : schedules) {
      if (row.dayOfWeek == day) {
        shown.isOpen = row.isOpen;
        shown.openTime = storedTime(row.openTime, defaultOpening);
        shown.closeTime = storedTime(row.closeTime, defaultClosing);
        break;
      }
    }
    days.append(shown);
  }
  return days;
}

QList<EventHallScheduleOut> hallSchedulesFromWeek(const QList<DaySchedule> &days) {
  QList<EventHallScheduleOut> rows;
  for (const DaySchedule &day : days) {
    rows.append({.dayOfWeek = day.day,
                 .openTime = courtTimeText(day.openTime),
                 .closeTime = courtTimeText(day.closeTime),
                 .isOpen = day.isOpen});
  }
  return rows;
}

std::optional<QString> hallWeekProblem(const QList<DaySchedule> &days) {
  for (const DaySchedule &day : days) {
    // Equal times are a problem too, and so are hours past midnight: 20:00 to 02:00 compares 120
    // <= 1200. Closed days are not checked.
    if (day.isOpen && minuteOfDay(day.closeTime) <= minuteOfDay(day.openTime)) {
      return QStringLiteral("El cierre del ") + scheduleDayName(day.day).toLower() +
             QStringLiteral(" debe ser posterior a la apertura.");
    }
  }
  return std::nullopt;
}
