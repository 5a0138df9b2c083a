#pragma once

#include "models/booking_records.h"
#include "models/court_records.h"
#include "providers/bookings_state_providers.h"
#include "screens/common/agenda_hours.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

// The arithmetic under the agenda's day grids: which whole hours a grid spans, where a time
// lies in a court column and which time a tap there means, each court's free gaps, whether a
// tap falls on a booking and where the pending quick booking is drawn. Nothing is painted or
// kept here; a grid builds a model on every render and draws from it.
//
// Times are minutes of wall-clock time from the grid day's local midnight: a booking that ends
// on the next day ends after 1440, and a court that closes at "00:00" closes at 24:00.

// The pixel values of one kind of grid.
struct AgendaGridMetrics {
  // Pixels per hour.
  double hourHeight = 80;
  // The line of the first hour lies this far below the top of every column.
  double topInset = 12;
  double gutterWidth = 38;
  double minBlockHeight = 28;
  double minGapHeight = 24;
  double minGhostHeight = 20;
};

inline constexpr AgendaGridMetrics desktopAgendaGrid{.hourHeight = 80, .minBlockHeight = 28};
inline constexpr AgendaGridMetrics phoneAgendaGrid{.hourHeight = 100, .minBlockHeight = 24};

// A booking's span in minutes from the grid day's midnight.
struct AgendaInterval {
  int start = 0;
  int end = 0;

  friend bool operator==(const AgendaInterval &, const AgendaInterval &) = default;
};

// A court's free gap, in ascending time within a court.
struct AgendaFreeGap {
  QTime time{};
  int minutes = 0;
  // Column offsets, the top inset included.
  double top = 0;
  double height = 0;

  friend bool operator==(const AgendaFreeGap &, const AgendaFreeGap &) = default;
};

// Where the pending quick booking is drawn in its court's column.
struct AgendaGhost {
  double top = 0;
  double height = 0;
  bool hasConflict = false;
  QString startLabel{};
  QString endLabel{};

  friend bool operator==(const AgendaGhost &, const AgendaGhost &) = default;
};

class AgendaDayModel {
public:
  // The grid of `day` over the shown courts.
  AgendaDayModel(QDate day, const QList<CourtOut> &courts,
                 const AgendaGridMetrics &metrics = desktopAgendaGrid);

  QDate day() const { return day_; }
  const AgendaHourRange &range() const { return range_; }
  int startHour() const { return range_.start; }
  bool isEmpty() const { return range_.isEmpty(); }
  const AgendaGridMetrics &metrics() const { return metrics_; }
  // The height of the hours (B); a column is this plus the top inset.
  double bodyHeight() const;
  // Whether `now` falls on the grid's day.
  bool isToday(const QDateTime &now) const;

  // An instant's wall-clock minutes from the grid day's local midnight.
  int minuteOfDay(const QDateTime &instant) const;
  AgendaInterval intervalOf(const BookingOut &booking) const;
  // A body offset (from the line of the first hour; the caller adds the inset).
  double yForMinute(int minute) const;
  double yForTime(const QDateTime &instant) const;
  // The time a tap at body offset `y` means, to ten minutes.
  QTime timeAtY(double y) const;
  // Whether `y` lies within a booking's true span (both ends included).
  bool occupied(const QList<BookingOut> &courtBookings, double y) const;
  // The court's free gaps of at least one slot, from its first slot time (or from now, to ten
  // minutes, on today's grid) to its last slot end, between its booked bookings.
  QList<AgendaFreeGap> freeSlots(const CourtOut &court, const QList<BookingOut> &courtBookings,
                                 const QDateTime &now) const;
  // The ghost of `preview` in the column of `courtId`, always inside the body and at least the
  // smallest ghost height tall; nothing for another court or an empty grid.
  std::optional<AgendaGhost> buildGhost(const std::optional<BookingPreview> &preview,
                                        const QString &courtId) const;

  // "08:30" gives 510, "8" 480, "" 0 and "10:xx" 600: the hour part, 0 when it is not a number,
  // plus the minutes when they are one.
  static int minutesOf(const QString &text);
  // The whole hours that the courts' slots span: from the earliest first hour (8 when not a
  // number) to one past the latest last hour (23 when not a number; 24 for a closing at
  // midnight), never past 24. Minutes never count.
  static AgendaHourRange hourRange(const QList<CourtOut> &courts);
  // Two-digit hour ":" two-digit minute.
  static QString formatTimeOfDay(const QTime &time);
  // The court palette's place for a court at `position` of its list: 0..7.
  static int colorIndex(int position);
  // The court palette's colour for a court at `position` of its list.
  static QRgb courtColor(int position);

private:
  double offsetOfMinutes(double minutesFromStart) const;

  QDate day_;
  AgendaGridMetrics metrics_;
  AgendaHourRange range_;
};
