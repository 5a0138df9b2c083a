#pragma once

#include "models/court_records.h"

#include <QList>
#include <QString>
#include <QTime>

#include <optional>

// One weekday of the opening hours as the page edits it. Day 0 is Monday.
struct DaySchedule {
  int day = 0;
  bool isOpen = true;
  QTime openTime{8, 0};
  QTime closeTime{23, 0};

  friend bool operator==(const DaySchedule &, const DaySchedule &) = default;
};

// "Lunes" … "Domingo".
QString scheduleDayName(int day);
// "Lun" … "Dom"; another number as its digits.
QString shortDayName(int day);

// The first stored row of a day, or none.
const ClubScheduleOut *firstRowOfDay(const QList<ClubScheduleOut> &rows, int day);

// The seven days, Monday first, from the stored rows: the first row of each day counts; a day
// without a row, or a time that does not read, takes 08:00 to 23:00 and open.
QList<DaySchedule> daysFromRows(const QList<ClubScheduleOut> &rows);

// The seven rows that a save sends, in day order; closed days keep their times.
QList<ClubScheduleOut> rowsFromDays(const QList<DaySchedule> &days);

// Why the week cannot be sent: an open day that closes at or before it opens, "00:00" being
// the midnight that ends the day. Nothing when every open day is whole.
std::optional<QString> weekProblem(const QList<DaySchedule> &days);
