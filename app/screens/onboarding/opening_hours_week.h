#pragma once

#include "models/court_records.h"
#include "screens/common/schedule_days.h"

#include <QList>
#include <QString>
#include <QTime>

#include <optional>

// A stored time of day read as hour ":" minute (blanks around each, seconds ignored); nothing
// when there is no text or it does not read as a time.
std::optional<QTime> parseTime(const std::optional<QString> &text);

// The week the wizard edits. It is copied once from the first stored hours that arrive, so later
// answers (the reload after the save) never replace what the person changed.
class WizardWeek {
public:
  // False when the week was copied before: nothing changes then.
  bool syncFromRemote(const QList<ClubScheduleOut> &rows);
  bool exists() const { return copied_; }
  const QList<DaySchedule> &days() const { return days_; }
  void replace(const DaySchedule &day);
  bool anyOpen() const;

private:
  QList<DaySchedule> days_;
  bool copied_ = false;
};
