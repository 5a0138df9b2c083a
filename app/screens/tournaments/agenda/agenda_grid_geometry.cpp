/*
 * Converts between times and vertical positions on the day grid and measures how far the placement
 * of matches has come. blockSpan and ghostSpan turn a duration into a top and a height at
 * hourHeight pixels per hour, with heldTo applying the limits. The functions keep no state, so the
 * grid's start hour and height have to be passed in consistently.
 */
#include "screens/tournaments/agenda/agenda_grid_geometry.h"

#include "models/agenda_slot_time.h"
#include "screens/common/agenda_hours.h"
#include "screens/common/court_time.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>

namespace tournament_grid {

namespace {

// Minutes from the local midnight of `day`: a time on the next day counts past 1440.
double minutesFrom(const QDate &day, const QDateTime &instant) {
  const QDateTime local = instant.toLocalTime();
  // Counting whole days keeps an end after midnight larger than its start: 00:30 on the next day
  // is 1470, not 30.
  return double(day.daysTo(local.date())) * 24 * 60 + local.time().hour() * 60 +
         local.time().minute();
}

// Unlike std::clamp, this accepts an upper limit below the lower one; the lower one then wins.
double heldTo(double value, double lo, double hi) {
  return std::max(lo, std::min(value, std::max(lo, hi)));
}

} // namespace

// With a grid that starts at 8, 9:30 lies at 1.5 × 80 = 120. Times before the start hour come out
// negative.
double yForTime(const QTime &time, int startHour) {
  return (time.hour() + time.minute() / 60.0 - startHour) * hourHeight;
}

QTime timeAtY(int startHour, double y) {
  return agendaTimeAtY(startHour, y, hourHeight, tapStepMinutes);
}

// On a grid from 8, a match from 19:00 to 20:30 has top 880 and height 120. One of 15 minutes
// would be 20 high and is raised to 28. Only the height is limited, not the top.
Span blockSpan(const TournamentSlotOut &slot, int startHour, double gridHeight) {
  const QDate day = slot.startsAt.toLocalTime().date();
  const double top = (minutesFrom(day, slot.startsAt) / 60.0 - startHour) * hourHeight;
  const double bottom = (minutesFrom(day, slot.endsAt) / 60.0 - startHour) * hourHeight;
  return {top, heldTo(bottom - top, minBlockHeight, gridHeight)};
}

QString blockTimesText(const TournamentSlotOut &slot) {
  return courtTimeText(slot.startsAt.toLocalTime().time()) + QStringLiteral(" – ") +
         courtTimeText(slot.endsAt.toLocalTime().time());
}

QTime Ghost::endTime() const {
  return slotEndTime(start, durationMinutes);
}

Span ghostSpan(const Ghost &ghost, int startHour, double gridHeight) {
  // The top is settled first, because the height may only use what remains below it. On a
  // 1280-pixel grid from 8, a 90-minute ghost at 23:30 has top 1240 and is cut from 120 to 40.
  const double top = heldTo(yForTime(ghost.start, startHour), 0, gridHeight - minGhostHeight);
  const double height =
      heldTo(ghost.durationMinutes / 60.0 * hourHeight, minGhostHeight, gridHeight - top);
  return {top, height};
}

// Slots and matches are paired by label. Two slots with the same label count once, and a label
// that is not expected adds nothing, so a slot count can differ from `placed`.
AgendaProgress agendaProgress(const QList<MatchSlot> &expected,
                              const QList<TournamentSlotOut> &placedSlots) {
  AgendaProgress progress;
  QSet<QString> carried;
  for (const TournamentSlotOut &slot : placedSlots) {
    if (slot.tournamentRoundLabel && !slot.tournamentRoundLabel->isEmpty()) {
      carried.insert(*slot.tournamentRoundLabel);
    } else {
      progress.hasOrphans = true;
    }
  }
  progress.total = int(expected.size());
  for (const MatchSlot &match : expected) {
    if (carried.contains(match.label)) {
      ++progress.placed;
    } else if (!progress.nextMatch) {
      progress.nextMatch = match;
    }
  }
  return progress;
}

bool canShowEarlierDays(int offset) {
  return offset >= 1;
}

bool canShowLaterDays(int offset, int dayCount, int visibleCount) {
  // The clamp gives the last useful offset. Five days with three visible give 2, so offsets 0 and
  // 1 can still advance; with fewer days than columns it is 0.
  return offset < std::clamp(dayCount - visibleCount, 0, dayCount);
}

} // namespace tournament_grid
