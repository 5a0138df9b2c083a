/*
 * Generates the free starts for a match, scores them and keeps the best, and tracks how placed
 * matches hold back later rounds. `pickBestSlot` hands a scoring callback to one of two visitors,
 * so candidates are rated as they appear; the list functions run the same visitors but collect.
 * Court hours, windows and occupation use minutes of one day, while round order uses cumulative
 * minutes from the first agenda day. `RoundOrder` answers on that cumulative scale, and knows just
 * the matches already reported through `placed`.
 */
#include "models/auto_schedule.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int minutesPerDay = 24 * 60;

// Checks that the text is a number, not its range: "99" passes unchanged.
int partOr(const QString &text, int fallback) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : fallback;
}

// Criterion keys are resolved to this enum once per search, so scoring a candidate compares no
// strings.
enum class Term { compact, spread, balance, peak, none };

Term termOf(const QString &key) {
  if (key == u"compact_time") {
    return Term::compact;
  }
  if (key == u"spread_time") {
    return Term::spread;
  }
  if (key == u"court_balance") {
    return Term::balance;
  }
  if (key == u"peak_avoid") {
    return Term::peak;
  }
  // An unknown key scores 0 for every candidate. It still takes its share of the weight, but
  // cannot change which candidate wins.
  return Term::none;
}

// Rates one candidate under one criterion; higher is better.
double term(Term kind, const QDate &day, const CourtOut &court, int minute, int cumulative,
            const QList<QDate> &days, const QHash<QString, int> &usage, int highestUsage) {
  const qsizetype count = days.size();
  switch (kind) {
  case Term::compact:
    // Earlier is better: with two agenda days, noon of the second is 2160 of 2880 minutes and
    // scores 0.25.
    return count == 0 ? 1.0 : 1.0 - double(cumulative) / (double(count) * minutesPerDay);
  case Term::spread: {
    if (count == 0) {
      return 0.5;
    }
    const double position = double(days.indexOf(day));
    // Averages the day's rank and the time of day, so later scores higher: with two days, 18:00 on
    // the second gives (1 + 0.75) / 2 = 0.875. A day outside the agenda has index -1 and adds 0
    // for its rank.
    return ((position + 1) / double(count) + double(minute % minutesPerDay) / minutesPerDay) / 2;
  }
  case Term::balance: {
    const int used = usage.value(court.id, 0);
    // The + 1 keeps the busiest court above 0: with a highest usage of 3, that court scores 0.25
    // and an unused one 1.
    return highestUsage == 0 ? 1.0 : 1.0 - double(used) / (highestUsage + 1);
  }
  case Term::peak: {
    const int hour = minute / 60;
    // Looks at the start alone: 18:00 to 21:59 scores 0, while a match starting at 17:45 scores 1
    // even if it runs on past 18:00.
    return hour >= 18 && hour <= 21 ? 0.0 : 1.0;
  }
  case Term::none:
    break;
  }
  return 0.0;
}

// Each court with its hours, read once per search; a court whose hours do not read is left out.
QList<QPair<const CourtOut *, QPair<int, int>>> openCourts(const QList<CourtOut> &courts) {
  // Holds pointers into `courts`, so that list must outlive the result and stay unchanged.
  QList<QPair<const CourtOut *, QPair<int, int>>> open;
  for (const CourtOut &court : courts) {
    if (const std::optional<QPair<int, int>> hours = courtHoursOf(court)) {
      open << QPair<const CourtOut *, QPair<int, int>>(&court, *hours);
    }
  }
  return open;
}

// The candidates in generation order, handed one by one to `visit` (day, court, start): the
// lists and the best pick walk the same order.
template <class Visit>
void visitAllCandidates(const QList<QDate> &agendaDays, const QList<CourtOut> &courts, int duration,
                        const OccupiedMap &occupied, const SchedulingTimeConstraint &constraint,
                        const std::optional<QSet<QString>> &allowedDays, Visit &&visit) {
  const auto open = openCourts(courts);
  // Specific slots replace the generated starts: agenda days and weekday ranges are not consulted
  // here, so a slot dated outside the agenda can be offered.
  if (constraint.useSpecific()) {
    for (const SpecificScheduleSlot &slot : *constraint.specificSlots) {
      const QDate day = slot.date;
      if (allowedDays && !allowedDays->contains(dayKey(day))) {
        continue;
      }
      const int start = slot.startMinutes();
      for (const auto &[court, hours] : open) {
        if (start < hours.first || hours.second < start + duration) {
          continue;
        }
        const QList<BusyInterval> busy = occupied.value(occupationKey(day, court->id));
        const bool taken = std::any_of(busy.begin(), busy.end(), [&](const BusyInterval &b) {
          // Both comparisons are strict, so matches that merely touch do not collide. A start at
          // 600 for 90 minutes against 660–750 is taken, since 600 < 750 and 660 < 690.
          return start < b.second && b.first < start + duration;
        });
        if (!taken) {
          visit(day, *court, start);
        }
      }
    }
    return;
  }
  for (const QDate &day : agendaDays) {
    if (allowedDays && !allowedDays->contains(dayKey(day))) {
      continue;
    }
    // Qt numbers weekdays from 1 for Monday to 7 for Sunday.
    const TimeWindowRange range = constraint.rangeForWeekday(day.dayOfWeek());
    const int rangeStart = range.start.hour() * 60 + range.start.minute();
    const int rangeEnd = range.end.hour() * 60 + range.end.minute();
    for (const auto &[court, hours] : open) {
      // The window is the overlap of the day's range and the court's hours; if they do not meet,
      // `windowStarts` returns nothing.
      for (const int start :
           windowStarts(std::max(rangeStart, hours.first), std::min(rangeEnd, hours.second),
                        duration, occupied.value(occupationKey(day, court->id)))) {
        visit(day, *court, start);
      }
    }
  }
}

// Follows the order of the intervals, not of the agenda days, and overlapping intervals can yield
// the same start twice. Excluded hours are not filtered here; `pickBestSlot` drops them through
// `franjaAllows`.
template <class Visit>
void visitFranjaCandidates(const QList<QDate> &agendaDays, const QList<CourtOut> &courts,
                           int duration, const OccupiedMap &occupied,
                           const FranjaConstraint &franja, Visit &&visit) {
  const auto open = openCourts(courts);
  for (const FranjaInterval &interval : franja.intervals) {
    if (!agendaDays.contains(interval.day)) {
      continue;
    }
    for (const auto &[court, hours] : open) {
      for (const int start : windowStarts(std::max(hours.first, interval.startMinute),
                                          std::min(hours.second, interval.endMinute), duration,
                                          occupied.value(occupationKey(interval.day, court->id)))) {
        visit(interval.day, *court, start);
      }
    }
  }
}

} // namespace

QString dayKey(const QDate &day) {
  return QStringLiteral("%1-%2-%3").arg(day.year()).arg(day.month()).arg(day.day());
}

// Whoever fills an `OccupiedMap` must build its keys with this function: a key that differs finds
// no busy intervals, and the court looks free.
QString occupationKey(const QDate &day, const QString &courtId) {
  return dayKey(day) + QLatin1Char('|') + courtId;
}

QList<QPair<QString, double>> criteriaWeights(const QStringList &criteria) {
  if (criteria.isEmpty()) {
    return {{QStringLiteral("compact_time"), 1.0}};
  }
  const double n = double(criteria.size());
  // The sum 1 + 2 + … + n, which makes the weights add up to 1: three criteria weigh 3/6, 2/6 and
  // 1/6.
  const double total = n * (n + 1) / 2;
  QList<QPair<QString, double>> weights;
  for (qsizetype k = 0; k < criteria.size(); ++k) {
    weights << QPair<QString, double>(criteria.at(k), (n - double(k)) / total);
  }
  return weights;
}

int cumulativeMinutes(const QDate &day, int minute, const QList<QDate> &agendaDays) {
  if (agendaDays.isEmpty()) {
    return minute;
  }
  // A day before the first one gives a negative result: 23:00 on the eve is -1440 + 1380 = -60.
  return int(agendaDays.first().daysTo(day)) * minutesPerDay + minute;
}

std::optional<QPair<int, int>> courtHoursOf(const CourtOut &court) {
  const QStringList opening = court.firstSlotTime.split(QLatin1Char(':'));
  const QStringList closing = court.lastSlotEndTime.split(QLatin1Char(':'));
  if (opening.size() < 2 || closing.size() < 2) {
    return std::nullopt;
  }
  // An opening hour that is not a number reads as 8, a closing one as 23.
  const int opens = partOr(opening.at(0), 8) * 60 + partOr(opening.at(1), 0);
  int closes = partOr(closing.at(0), 23) * 60 + partOr(closing.at(1), 0);
  if (closes == 0) {
    closes = minutesPerDay;
  }
  return QPair<int, int>(opens, closes);
}

// Takes `busy` by value because it sorts it. From 540 to 840 for 90 minutes with 600–660 busy, the
// gap before 600 is too short, so the starts are 660 and 750.
QList<int> windowStarts(int from, int to, int duration, QList<BusyInterval> busy) {
  QList<int> starts;
  // A length of zero or less would keep the loops below from ever advancing.
  if (duration <= 0 || to < from + duration) {
    return starts;
  }
  std::stable_sort(busy.begin(), busy.end(),
                   [](const BusyInterval &a, const BusyInterval &b) { return a.first < b.first; });
  int cursor = from;
  for (const BusyInterval &interval : busy) {
    // The second condition matters when a busy interval begins after the window ends; without it,
    // starts would run past `to`.
    while (cursor + duration <= interval.first && cursor + duration <= to) {
      starts << cursor;
      cursor += duration;
    }
    // Moves forward only: after 600–720, a nested 630–660 must not pull the cursor back into taken
    // time.
    if (interval.second > cursor) {
      cursor = interval.second;
    }
  }
  while (cursor + duration <= to) {
    starts << cursor;
    cursor += duration;
  }
  return starts;
}

QList<ScheduleCandidate> allCandidates(const QList<QDate> &agendaDays,
                                       const QList<CourtOut> &courts, int duration,
                                       const OccupiedMap &occupied,
                                       const SchedulingTimeConstraint &constraint,
                                       const std::optional<QSet<QString>> &allowedDays) {
  QList<ScheduleCandidate> candidates;
  visitAllCandidates(agendaDays, courts, duration, occupied, constraint, allowedDays,
                     [&](const QDate &day, const CourtOut &court, int start) {
                       // The court is copied, so the candidates do not depend on the lifetime of
                       // `courts`.
                       candidates << ScheduleCandidate{day, court, start};
                     });
  return candidates;
}

QList<ScheduleCandidate> franjaCandidates(const QList<QDate> &agendaDays,
                                          const QList<CourtOut> &courts, int duration,
                                          const OccupiedMap &occupied,
                                          const FranjaConstraint &franja) {
  QList<ScheduleCandidate> candidates;
  visitFranjaCandidates(agendaDays, courts, duration, occupied, franja,
                        [&](const QDate &day, const CourtOut &court, int start) {
                          candidates << ScheduleCandidate{day, court, start};
                        });
  return candidates;
}

bool franjaAllows(const std::optional<FranjaConstraint> &franja, const QDate &day, int minute,
                  int duration) {
  if (!franja) {
    return true;
  }
  // The whole match must fit in a single interval; two adjoining ones are not joined. A constraint
  // without intervals allows nothing, unlike an absent one.
  return std::any_of(
      franja->intervals.begin(), franja->intervals.end(), [&](const FranjaInterval &interval) {
        if (interval.day != day || interval.startMinute > minute ||
            interval.endMinute < minute + duration) {
          return false;
        }
        // Touching an excluded hour is enough to refuse: with 10 excluded, 9:30 for 90 minutes
        // overlaps 600–660, while 8:30 ends at 600 and passes.
        return std::none_of(
            interval.excludedHours.begin(), interval.excludedHours.end(),
            [&](int hour) { return minute < hour * 60 + 60 && hour * 60 < minute + duration; });
      });
}

std::optional<ScheduleCandidate> pickBestSlot(const SlotSearch &search, const OccupiedMap &occupied,
                                              const QHash<QString, int> &courtUsage,
                                              const std::optional<QSet<QString>> &allowedDays,
                                              const std::optional<FranjaConstraint> &franja,
                                              int minimumStart) {
  QList<QPair<Term, double>> weights;
  for (const auto &[key, weight] : criteriaWeights(search.criteria)) {
    weights << QPair<Term, double>(termOf(key), weight);
  }
  int highestUsage = 0;
  for (const int used : courtUsage) {
    highestUsage = std::max(highestUsage, used);
  }
  // Scored as they are generated, the first of equal scores kept.
  QDate bestDate;
  // Points into `search.courts` until the winner is copied on return.
  const CourtOut *bestCourt = nullptr;
  int bestStart = 0;
  // Below any finite score, so the first candidate that passes the filters is taken even when it
  // scores 0.
  double bestScore = -std::numeric_limits<double>::infinity();
  const auto consider = [&](const QDate &day, const CourtOut &court, int start) {
    const int cumulative = cumulativeMinutes(day, start, search.agendaDays);
    // A start equal to the minimum is allowed, so a match may begin just as the one it waits for
    // ends.
    if (cumulative < minimumStart || !franjaAllows(franja, day, start, search.duration)) {
      return;
    }
    double score = 0;
    for (const auto &[kind, weight] : weights) {
      score += weight * term(kind, day, court, start, cumulative, search.agendaDays, courtUsage,
                             highestUsage);
    }
    if (score > bestScore) {
      bestScore = score;
      bestDate = day;
      bestCourt = &court;
      bestStart = start;
    }
  };
  // With a franja, `search.constraint` and `allowedDays` play no part; its intervals alone set the
  // days and windows.
  if (franja) {
    visitFranjaCandidates(search.agendaDays, search.courts, search.duration, occupied, *franja,
                          consider);
  } else {
    visitAllCandidates(search.agendaDays, search.courts, search.duration, occupied,
                       search.constraint, allowedDays, consider);
  }
  if (!bestCourt) {
    return std::nullopt;
  }
  return ScheduleCandidate{bestDate, *bestCourt, bestStart};
}

int RoundOrder::minimumStart(const MatchSlot &match) const {
  if (groupsPlayoff_ && match.group) {
    const auto rounds = groupRoundEnds_.constFind(*match.group);
    if (match.round <= 1 || rounds == groupRoundEnds_.cend()) {
      return noMinimumStart;
    }
    // Looks one matchday back and no further: if round 2 of the group has nothing placed, round 3
    // waits for nothing, even when round 1 was placed.
    return rounds->value(match.round - 1, noMinimumStart);
  }
  int earliest = groupsPlayoff_ && groupEnd_ ? *groupEnd_ : noMinimumStart;
  // QMap iterates in key order, so the loop can stop at the first round that is not earlier. The
  // maximum is taken over all of them because an earlier round may end later than the one after
  // it.
  for (auto it = roundEnds_.cbegin(); it != roundEnds_.cend() && it.key() < match.round; ++it) {
    earliest = std::max(earliest, it.value());
  }
  return earliest;
}

namespace {

void raise(QMap<int, int> &ends, int round, int cumulativeEnd) {
  const auto found = ends.constFind(round);
  // Absence is tested explicitly because `ends[round]` inserts 0, which would wrongly beat a
  // negative end such as -60. The right side is evaluated before that insertion, so `found` is
  // still valid when read.
  ends[round] = found == ends.cend() ? cumulativeEnd : std::max(*found, cumulativeEnd);
}

} // namespace

// `cumulativeEnd` must be on the scale of `cumulativeMinutes`, since `minimumStart` hands it back
// for comparison with cumulative starts.
void RoundOrder::placed(const MatchSlot &match, int cumulativeEnd) {
  if (!groupsPlayoff_ || !match.group) {
    raise(roundEnds_, match.round, cumulativeEnd);
    return;
  }
  raise(groupRoundEnds_[*match.group], match.round, cumulativeEnd);
  // The latest end over all groups, kept apart from the rounds because the playoff waits for it
  // whatever its round number.
  groupEnd_ = groupEnd_ ? std::max(*groupEnd_, cumulativeEnd) : cumulativeEnd;
}
