#pragma once

#include "models/match_slots.h"
#include "models/tournament_match_records.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

// The arithmetic under the tournament agenda's day grid: where a time lies in a column, which
// quarter hour a tap means, where each placed match and the slot being set up are drawn, how
// far placement has come and which days the navigator can move to. Nothing is painted here.
namespace tournament_grid {

inline constexpr double hourHeight = 80;
inline constexpr double axisWidth = 56;
inline constexpr double minBlockHeight = 28;
inline constexpr double minGhostHeight = 20;
inline constexpr double blockInset = 3;
inline constexpr double ghostInset = 4;
inline constexpr double bottomPadding = 100;
inline constexpr int tapStepMinutes = 15;

// The vertical offset of a time of day on a grid whose first line is `startHour`.
double yForTime(const QTime &time, int startHour);
// The quarter hour a tap `y` pixels below the first line means.
QTime timeAtY(int startHour, double y);

struct Span {
  double top = 0;
  double height = 0;

  friend bool operator==(const Span &, const Span &) = default;
};

// A placed match from its local start to its true end (one that runs past midnight reaches
// the bottom of its day), at least a block's height tall and never taller than the grid.
Span blockSpan(const TournamentSlotOut &slot, int startHour, double gridHeight);
// "19:00 – 20:30", local times.
QString blockTimesText(const TournamentSlotOut &slot);

// The slot being set up by hand, drawn as a preview in its court's column.
struct Ghost {
  QString courtId;
  QDate day;
  QTime start;
  int durationMinutes = 90;

  // On the clock, past midnight as the next day's time.
  QTime endTime() const;
  friend bool operator==(const Ghost &, const Ghost &) = default;
};

// Always inside the grid and at least a ghost's height tall.
Span ghostSpan(const Ghost &ghost, int startHour, double gridHeight);

// How far the placement of a tournament's expected matches has come.
struct AgendaProgress {
  int total = 0;
  int placed = 0;
  // The first expected match that no slot carries.
  std::optional<MatchSlot> nextMatch;
  // Some slot of the tournament holds a court without a match.
  bool hasOrphans = false;

  bool hasPending() const { return nextMatch.has_value(); }
  bool isComplete() const { return total > 0 && placed == total; }
  double fraction() const { return total < 1 ? 0 : double(placed) / total; }
};
AgendaProgress agendaProgress(const QList<MatchSlot> &expected,
                              const QList<TournamentSlotOut> &placedSlots);

// The navigator moves one day at a time while days remain on that side.
bool canShowEarlierDays(int offset);
bool canShowLaterDays(int offset, int dayCount, int visibleCount);

} // namespace tournament_grid
