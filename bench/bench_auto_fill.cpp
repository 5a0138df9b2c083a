/*
 * Measures the automatic scheduling of a whole league against a service that lives in memory.
 * fillLeague() generates the matches, sets up the search and runs it to its end in each pass; the
 * two benchmarks differ in the number of pairs, the league mode and the target. They place almost
 * the same number of matches, but in the second these are spread over more pairs.
 */
#include "models/match_slots.h"
#include "repositories/tournaments_repository.h"
#include "screens/tournaments/agenda/auto_fill_run.h"
#include "support/task_runner.h"
#include "support/widget_benchmarks.h"

#include <QJsonObject>

#include <benchmark/benchmark.h>

// "Autogenerar" for a league over 60 days and 6 courts, against a service that answers at
// once: the whole run is the search of each match's best start. Targets: a home-and-away league
// of 20 pairs (380 matches) under 1 s of CPU; a league of 28 pairs (378 matches) under 0.2 s.

namespace {

// Only the id, name and opening hours are filled in; the other fields keep their defaults.
QList<CourtOut> courts(int count) {
  QList<CourtOut> list;
  for (int i = 0; i < count; ++i) {
    CourtOut court;
    court.id = QStringLiteral("k%1").arg(i);
    court.name = QStringLiteral("Cancha %1").arg(i + 1);
    court.firstSlotTime = QStringLiteral("08:00");
    court.lastSlotEndTime = QStringLiteral("23:00");
    list << court;
  }
  return list;
}

QList<QDate> days(int count) {
  QList<QDate> list;
  for (int i = 0; i < count; ++i) {
    list << QDate(2026, 3, 2).addDays(i);
  }
  return list;
}

// Every window taken and labelled at once.
AutoFillService instantService() {
  // Held by a shared pointer because std::function may copy the lambda: all copies then count on
  // together and no id is given twice by one service.
  auto made = std::make_shared<int>(0);
  AutoFillService service;
  // No bookings at all, so the search starts from an empty calendar.
  service.listBookings = []() -> QCoro::Task<QList<BookingOut>> { co_return QList<BookingOut>(); };
  // Answers with a single slot that covers the requested window on the first court it names; a
  // window without courts gives an empty court id.
  service.makeSlot =
      [made](const SlotWindowInput &window) -> QCoro::Task<QList<TournamentSlotOut>> {
    TournamentSlotOut slot;
    slot.id = QStringLiteral("s%1").arg(++*made);
    slot.courtId = window.courtIds.value(0);
    slot.startsAt = window.windowStartsAt;
    slot.endsAt = window.windowEndsAt;
    co_return QList<TournamentSlotOut>{slot};
  };
  // Echoes the id and label without looking the slot up, so the court and times are absent from
  // this answer.
  service.labelSlot = [](const QString &id,
                         const QString &label) -> QCoro::Task<TournamentSlotOut> {
    TournamentSlotOut slot;
    slot.id = id;
    slot.tournamentRoundLabel = label;
    co_return slot;
  };
  return service;
}

// A home-and-away league of 20 pairs has 20 * 19 = 380 matches; a single round of 28 pairs has 28
// * 27 / 2 = 378.
void fillLeague(benchmark::State &state, int pairs, const QString &mode) {
  const QList<MatchSlot> pending =
      generateMatchSlots(QString(), pairs, QStringLiteral("league"), QJsonObject{{"mode", mode}});
  const QStringList criteria{QStringLiteral("compact_time"), QStringLiteral("court_balance"),
                             QStringLiteral("peak_avoid")};
  const AutoFillSetup setup{
      .search = SlotSearch{days(60), courts(6), 90, criteria, SchedulingTimeConstraint{}},
      .groupsPlayoff = false,
      .phaseDays = {},
      .franjas = std::nullopt};
  int placed = 0;
  for (auto _ : state) {
    // The service is made anew in each pass, so ids start at "s1" again, while the setup and the
    // matches are constant: every pass does the same work.
    placed = runTask(runAutoFill(setup, pending, {}, instantService())).placed;
    benchmark::DoNotOptimize(placed);
  }
  state.counters["matches"] = double(pending.size());
  // The count of the last pass, to be read beside "matches".
  state.counters["placed"] = double(placed);
}

void fillHomeAndAwayLeague(benchmark::State &state) {
  fillLeague(state, 20, QStringLiteral("home_away"));
  state.counters["target_cpu_ms"] = 1000;
}
// Counts the CPU time of the whole process, other threads included, to match a target set in CPU
// time.
BENCHMARK(fillHomeAndAwayLeague)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void fillLeagueOf28Pairs(benchmark::State &state) {
  fillLeague(state, 28, QStringLiteral("single"));
  state.counters["target_ms"] = 200;
}
BENCHMARK(fillLeagueOf28Pairs)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  return runWidgetBenchmarks(argc, argv);
}
