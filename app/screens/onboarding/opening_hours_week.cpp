/*
 * Keeps an editable copy of the club's weekly hours, seven entries whose list position equals
 * their day number. The first sync fills it, even when no rows came. Later edits swap whole days
 * in place.
 */
#include "screens/onboarding/opening_hours_week.h"

#include "screens/common/court_time.h"

#include <QStringList>

#include <algorithm>

namespace {

constexpr int daysInWeek = 7;

} // namespace

std::optional<QTime> parseTime(const std::optional<QString> &text) {
  if (!text) {
    return std::nullopt;
  }
  // Only the hour and the minute count: whatever follows the second colon is dropped.
  const QStringList parts = text->split(QLatin1Char(':'));
  if (parts.size() < 2) {
    return std::nullopt;
  }
  return parseCourtTime(parts[0] + QLatin1Char(':') + parts[1]);
}

bool WizardWeek::syncFromRemote(const QList<ClubScheduleOut> &rows) {
  if (copied_) {
    return false;
  }
  days_.clear();
  for (int day = 0; day < daysInWeek; ++day) {
    DaySchedule schedule{.day = day};
    if (const ClubScheduleOut *row = firstRowOfDay(rows, day)) {
      schedule.isOpen = row->isOpen;
      // A time that is missing or unreadable becomes 08:00 or 23:00, while isOpen still follows
      // the row.
      schedule.openTime = parseTime(row->openTime).value_or(QTime(8, 0));
      schedule.closeTime = parseTime(row->closeTime).value_or(QTime(23, 0));
    }
    days_.append(schedule);
  }
  copied_ = true;
  return true;
}

void WizardWeek::replace(const DaySchedule &day) {
  // Before the first sync the list is empty, so an edit made then is dropped.
  if (day.day >= 0 && day.day < days_.size()) {
    days_[day.day] = day;
  }
}

bool WizardWeek::anyOpen() const {
  return std::any_of(days_.begin(), days_.end(), [](const DaySchedule &day) { return day.isOpen; });
}
