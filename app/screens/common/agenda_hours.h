#pragma once

#include "models/court_records.h"

#include <QList>
#include <QRgb>
#include <QString>
#include <QTime>

// What the bookings agenda and the tournament agenda share under their day grids: the whole
// hours the courts' days span, the time a tap in a column means, and each court's colour.
//
// A court that closes at "00:00" closes at the midnight that ends its day, 24:00.

// Whole hours from `start` (the first hour line) to `end` (the last one).
struct AgendaHourRange {
  int start = 0;
  int end = 0;

  int hours() const { return end - start; }
  // No grid can be drawn: no court, or courts that close before they open.
  bool isEmpty() const { return end <= start; }

  friend bool operator==(const AgendaHourRange &, const AgendaHourRange &) = default;
};

// From the earliest opening hour (8 when not a number) to one past the latest closing hour
// (23 when not a number; 24 for a closing at midnight), never past 24. Minutes never count.
AgendaHourRange agendaHourRange(const QList<CourtOut> &courts);

// "08:30" gives 510, "8" 480, "" 0 and "10:xx" 600: the hour part, 0 when it is not a number,
// plus the minutes when they are one.
int courtMinutesOf(const QString &text);
// A court's last slot end in minutes: "00:00" (or "0", "24:00") is 1440. A text whose hour is
// not a number stays 0.
int courtClosingMinutesOf(const QString &text);

// The time a tap `y` pixels below the line of `startHour` means, at `hourHeight` pixels an
// hour, rounded to the nearest `stepMinutes` (halves away from zero) and held within the day:
// never before 00:00, never past 23 o'clock.
QTime agendaTimeAtY(int startHour, double y, double hourHeight, int stepMinutes);

// The palette's colour of a court at `position` of its list, the same on every day shown.
QRgb agendaCourtColor(int position);
