/*
 * Converts the opening hours between stored rows, whose times are text, and the seven days edited
 * on screen. daysFromRows() reads, weekProblem() checks the edited week and rowsFromDays() writes
 * it back. Reading fills gaps with defaults, so a save can send more days than were loaded.
 */
#include "screens/common/schedule_days.h"

#include "screens/common/court_time.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace {

constexpr int daysInWeek = 7;

// The hour is the number before the first colon and the minute the one after it; an hour that
// does not read takes the fallback, a minute that does not read is 0.
QTime storedTime(const QString &text, int fallbackHour) {
  // Hour and minute are judged apart: "25:30" with a fallback of 8 becomes 08:30. A missing part
  // reads as empty text, so "8" is 08:00.
  const QStringList parts = text.split(QLatin1Char(':'));
  bool hourRead = false;
  int hour = parts.value(0).trimmed().toInt(&hourRead);
  if (!hourRead || hour < 0 || hour > 23) {
    hour = fallbackHour;
  }
  bool minuteRead = false;
  int minute = parts.value(1).trimmed().toInt(&minuteRead);
  if (!minuteRead || minute < 0 || minute > 59) {
    minute = 0;
  }
  return QTime(hour, minute);
}

} // namespace

QString scheduleDayName(int day) {
  static const std::array<QString, daysInWeek> names{
      QStringLiteral("Lunes"),  QStringLiteral("Martes"),  QStringLiteral("Miércoles"),
      QStringLiteral("Jueves"), QStringLiteral("Viernes"), QStringLiteral("Sábado"),
      QStringLiteral("Domingo")};
  // The range is tested before indexing because the array's operator[] does not check it.
  return day >= 0 && day < daysInWeek ? names[std::size_t(day)] : QString();
}

QString shortDayName(int day) {
  static const std::array<QString, daysInWeek> names{
      QStringLiteral("Lun"), QStringLiteral("Mar"), QStringLiteral("Mié"), QStringLiteral("Jue"),
      QStringLiteral("Vie"), QStringLiteral("Sáb"), QStringLiteral("Dom")};
  return day >= 0 && day < daysInWeek ? names[std::size_t(day)] : QString::number(day);
}

// The pointer leads into `rows`, so it is good only while that list lives unchanged. Among
// duplicates the earliest in list order wins.
const ClubScheduleOut *firstRowOfDay(const QList<ClubScheduleOut> &rows, int day) {
  const auto row = std::find_if(rows.begin(), rows.end(),
                                [day](const ClubScheduleOut &r) { return r.dayOfWeek == day; });
  return row != rows.end() ? &*row : nullptr;
}

QList<DaySchedule> daysFromRows(const QList<ClubScheduleOut> &rows) {
  QList<DaySchedule> days;
  for (int day = 0; day < daysInWeek; ++day) {
    DaySchedule schedule{.day = day};
    if (const ClubScheduleOut *row = firstRowOfDay(rows, day)) {
      schedule.isOpen = row->isOpen;
      // These fallback hours match the defaults of DaySchedule, so an unreadable hour and a
      // missing row agree; change them together.
      schedule.openTime = storedTime(row->openTime, 8);
      schedule.closeTime = storedTime(row->closeTime, 23);
    }
    days.append(schedule);
  }
  return days;
}

QList<ClubScheduleOut> rowsFromDays(const QList<DaySchedule> &days) {
  QList<ClubScheduleOut> rows;
  for (const DaySchedule &day : days) {
    rows.append(ClubScheduleOut{.dayOfWeek = day.day,
                                .openTime = courtTimeText(day.openTime),
                                .closeTime = courtTimeText(day.closeTime),
                                .isOpen = day.isOpen});
  }
  return rows;
}

std::optional<QString> weekProblem(const QList<DaySchedule> &days) {
  for (const DaySchedule &day : days) {
    // In minutes, opening at 22:00 is 1320, so closing at 22:00 is refused too. The first day at
    // fault ends the search.
    const int opening = day.openTime.hour() * 60 + day.openTime.minute();
    if (day.isOpen && endMinuteOfDay(day.closeTime) <= opening) {
      return scheduleDayName(day.day) +
             QStringLiteral(": el cierre debe ser posterior a la apertura");
    }
  }
  return std::nullopt;
}
