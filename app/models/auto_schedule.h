#pragma once

#include "models/court_records.h"
#include "models/match_slots.h"
#include "models/scheduling_criteria.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <limits>
#include <optional>

// The search behind the agenda's "Autogenerar": the free starts of the courts on the
// tournament's days, scored by the chosen criteria, under the order of rounds and the time
// windows the pairs chose for the group phase. Pure: the screen runs it match by match between
// its requests. Times are whole minutes from local midnight; days are local dates.

// One window in which a group match may be played, without the clock hours a pair excluded.
struct FranjaInterval {
  QDate day;
  int startMinute = 0;
  int endMinute = 0;
  QSet<int> excludedHours;
};

struct FranjaConstraint {
  QList<FranjaInterval> intervals;
};

struct ScheduleCandidate {
  QDate day;
  CourtOut court;
  int startMinute = 0;
};

// Half-open: a match ending at 10:00 does not collide with one starting at 10:00.
using BusyInterval = QPair<int, int>;
// "2025-3-7|c12" → what is taken on that court that day.
using OccupiedMap = QHash<QString, QList<BusyInterval>>;

// "2025-3-7": year, month and day without leading zeros.
QString dayKey(const QDate &day);
QString occupationKey(const QDate &day, const QString &courtId);

// Highest priority first; the weights sum to 1. None chosen weighs "compact_time" alone.
QList<QPair<QString, double>> criteriaWeights(const QStringList &criteria);

// Minutes from the first agenda day's midnight: whole days between, times 1440, plus the minute.
int cumulativeMinutes(const QDate &day, int minute, const QList<QDate> &agendaDays);

// A court's opening and closing minutes; none when either hour has no ":". A closing at "00:00"
// is the midnight that ends the day.
std::optional<QPair<int, int>> courtHoursOf(const CourtOut &court);

// The starts a window of one day and court offers: stepping by the match's length from its start,
// restarting after every busy interval they would overlap.
QList<int> windowStarts(int from, int to, int duration, QList<BusyInterval> busy);

QList<ScheduleCandidate> allCandidates(const QList<QDate> &agendaDays,
                                       const QList<CourtOut> &courts, int duration,
                                       const OccupiedMap &occupied,
                                       const SchedulingTimeConstraint &constraint,
                                       const std::optional<QSet<QString>> &allowedDays);
QList<ScheduleCandidate> franjaCandidates(const QList<QDate> &agendaDays,
                                          const QList<CourtOut> &courts, int duration,
                                          const OccupiedMap &occupied,
                                          const FranjaConstraint &franja);
bool franjaAllows(const std::optional<FranjaConstraint> &franja, const QDate &day, int minute,
                  int duration);

struct SlotSearch {
  QList<QDate> agendaDays;
  QList<CourtOut> courts;
  int duration = 90;
  QStringList criteria;
  SchedulingTimeConstraint constraint;
};

// The best kept candidate for one match, ties going to the one found first; none when no start
// fits.
std::optional<ScheduleCandidate> pickBestSlot(const SlotSearch &search, const OccupiedMap &occupied,
                                              const QHash<QString, int> &courtUsage,
                                              const std::optional<QSet<QString>> &allowedDays,
                                              const std::optional<FranjaConstraint> &franja,
                                              int minimumStart);

// The minimum start of a match that waits for nothing: it lets a specific slot dated before the
// first agenda day (a negative cumulative start) be taken.
constexpr int noMinimumStart = std::numeric_limits<int>::min();

// The order of rounds within one run: a match waits for the rounds before it placed in the same
// run; in groups with playoff a group match waits for its own group's previous matchday and the
// playoff for every group match.
class RoundOrder {
public:
  explicit RoundOrder(bool groupsPlayoff) : groupsPlayoff_(groupsPlayoff) {}

  int minimumStart(const MatchSlot &match) const;
  void placed(const MatchSlot &match, int cumulativeEnd);

private:
  bool groupsPlayoff_;
  // Only what was placed counts, ends before the first agenda day included.
  QMap<int, int> roundEnds_;
  QHash<QString, QMap<int, int>> groupRoundEnds_;
  std::optional<int> groupEnd_;
};
