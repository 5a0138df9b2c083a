#pragma once

#include "models/event_hall_records.h"
#include "screens/common/schedule_days.h"

#include <QList>
#include <QString>

#include <optional>

// A hall's weekly hours as its form edits them: seven days, Monday first. They are the hall's
// own, apart from the courts' opening hours.

// Every day open from 09:00 to 23:00: a new hall, and a hall that has no hours stored.
QList<DaySchedule> defaultHallWeek();
// The week a stored hall shows. Without any row the defaults stay; otherwise each day takes its
// first row, and a day without one is closed, 09:00 to 23:00. A time that does not read as two
// whole numbers around ":" opens at 09:00 or closes at 23:00.
QList<DaySchedule> hallWeekFromSchedules(const QList<EventHallScheduleOut> &schedules);
// The seven rows a save sends, closed days with their times.
QList<EventHallScheduleOut> hallSchedulesFromWeek(const QList<DaySchedule> &days);
// The message of the first open day, Monday first, that does not close after it opens ("El
// cierre del miércoles debe ser posterior a la apertura."); none when every open day does.
std::optional<QString> hallWeekProblem(const QList<DaySchedule> &days);
