/*
 * Keeps the state of one automatic placement run: the minutes taken on each court and day, how
 * often each court is used, and the tally of placed and failed matches. Bookings and tournament
 * slots go in first, because choose() searches around what is recorded by then. The caller reports
 * each attempt through placed() or failed(), which take its window before the next match is
 * searched.
 */
#include "screens/tournaments/agenda/auto_fill_plan.h"

#include "core/theme/theme_tokens.h"

namespace {

constexpr int minutesPerDay = 24 * 60;

int minuteOfDay(const QDateTime &local) {
  return local.time().hour() * 60 + local.time().minute();
}

} // namespace

// setup_ is declared before order_ in the class, so it is already filled when order_ reads
// groupsPlayoff from it; swapping the two members would read it too early.
AutoFillPlan::AutoFillPlan(AutoFillSetup setup)
    : setup_(std::move(setup)), order_(setup_.groupsPlayoff) {
}

void AutoFillPlan::hold(const QString &courtId, const QDateTime &start, const QDateTime &end) {
  const QDateTime from = start.toLocalTime();
  const QDateTime to = end.toLocalTime();
  if (!from.isValid() || !to.isValid() || to <= from) {
    return;
  }
  // A booking past midnight holds the rest of its first day and the start of the next ones.
  for (QDate day = from.date(); day <= to.date(); day = day.addDays(1)) {
    // From 22:00 to 01:30 the next day this gives 1320 to 1440 on the first day and 0 to 90 on the
    // second. An end at midnight exactly gives 0 to 0 on the last day, which the check below
    // drops.
    const int begin = day == from.date() ? minuteOfDay(from) : 0;
    const int finish = day == to.date() ? minuteOfDay(to) : minutesPerDay;
    if (finish > begin) {
      occupied_[occupationKey(day, courtId)] << BusyInterval(begin, finish);
    }
  }
}

void AutoFillPlan::addBookings(const QList<BookingOut> &bookings) {
  for (const BookingOut &booking : bookings) {
    if (booking.status == u"booked") {
      hold(booking.courtId, booking.startsAt, booking.endsAt);
    }
  }
}

void AutoFillPlan::addTournamentSlots(const QList<TournamentSlotOut> &held) {
  for (const TournamentSlotOut &slot : held) {
    hold(slot.courtId, slot.startsAt, slot.endsAt);
    if (slot.tournamentRoundLabel && !slot.tournamentRoundLabel->isEmpty()) {
      ++courtUsage_[slot.courtId];
    }
  }
}

void AutoFillPlan::fail(const QString &reason) {
  ++outcome_.failed;
  if (!outcome_.reason) {
    outcome_.reason = reason;
  }
}

std::optional<AutoFillAttempt> AutoFillPlan::choose(const MatchSlot &match) {
  std::optional<QSet<QString>> allowedDays;
  const QSet<QDate> days = setup_.phaseDays.value(match.phaseKey);
  // An empty set counts like a missing entry: allowedDays stays unset instead of becoming a set
  // that holds no day.
  if (!days.isEmpty()) {
    allowedDays.emplace();
    for (const QDate &day : days) {
      allowedDays->insert(dayKey(day));
    }
  }
  std::optional<FranjaConstraint> franja;
  if (setup_.franjas) {
    const auto found = setup_.franjas->constFind(match.label);
    if (found != setup_.franjas->cend()) {
      franja = *found;
    }
  }
  const std::optional<ScheduleCandidate> best = pickBestSlot(
      setup_.search, occupied_, courtUsage_, allowedDays, franja, order_.minimumStart(match));
  // The failure is counted here, so the caller must not pass it to failed() as well.
  if (!best) {
    fail(noCandidateReason());
    return std::nullopt;
  }
  const QDateTime start(best->day, QTime(best->startMinute / 60, best->startMinute % 60));
  return AutoFillAttempt{match, *best, start, start.addSecs(qint64(setup_.search.duration) * 60)};
}

void AutoFillPlan::placed(const AutoFillAttempt &attempt, const QString &slotId) {
  const ScheduleCandidate &at = attempt.candidate;
  ++outcome_.placed;
  outcome_.placedSlotIds << slotId;
  occupied_[occupationKey(at.day, at.court.id)]
      << BusyInterval(at.startMinute, at.startMinute + setup_.search.duration);
  ++courtUsage_[at.court.id];
  // order_ is given the match's end, that is its start counted over the agenda days plus the
  // duration.
  order_.placed(attempt.match, cumulativeMinutes(at.day, at.startMinute, setup_.search.agendaDays) +
                                   setup_.search.duration);
}

void AutoFillPlan::failed(const AutoFillAttempt &attempt, const QString &reason) {
  const ScheduleCandidate &at = attempt.candidate;
  // Neither courtUsage_ nor order_ changes here, since no match was placed.
  occupied_[occupationKey(at.day, at.court.id)]
      << BusyInterval(at.startMinute, at.startMinute + setup_.search.duration);
  fail(reason);
}

QString noCandidateReason() {
  return QStringLiteral("no hay horarios libres compatibles con los criterios elegidos (revisá la "
                        "franja horaria y los días por fase)");
}

QString refusedWindowReason() {
  return QStringLiteral("el backend no devolvió slots para ese horario");
}

AutoFillMessage autoFillClosingMessage(const AutoFillOutcome &outcome) {
  // A run with nothing pending also ends here, with 0 placed.
  if (outcome.failed == 0) {
    return {QStringLiteral("%1 partidos ubicados automáticamente").arg(outcome.placed),
            theme::durations::snackBar};
  }
  QString text = QStringLiteral("%1 ubicados, %2 no se pudieron ubicar.")
                     .arg(outcome.placed)
                     .arg(outcome.failed);
  if (outcome.reason) {
    text += QStringLiteral(" Motivo: ") + *outcome.reason + QLatin1Char('.');
  }
  return {text, std::chrono::seconds(8)};
}
