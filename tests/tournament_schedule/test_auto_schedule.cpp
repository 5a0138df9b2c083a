/*
 * Checks the search that places tournament matches on courts, and the small rules behind the sheet
 * that configures it. A SlotSearch bundles days, courts, match length, criteria and time limits.
 * pickBestSlot weighs it against an OccupiedMap, matches per court, allowed days, franjas and a
 * minimum start, and returns a candidate or nothing. RoundOrder links one placement to the next by
 * turning the end of a placed match into the minimum start of later rounds. Times are minutes from
 * midnight, except minimum starts, which run on across the agenda days.
 */
#include "models/auto_schedule.h"
#include "support/test_waits.h"

#include <tuple>

// The search behind "Autogenerar" and the rules of the sheet that sets it up: which starts a
// court offers, which one each criterion prefers, and the order of rounds within one run.

namespace {

// A Friday, so threeDays ends on a Sunday and weekday 6 in the per-day rules below is the Saturday
// of the same agenda.
const QDate friday(2030, 6, 14);
const QList<QDate> threeDays{friday, friday.addDays(1), friday.addDays(2)};

// Hours are passed as text because parsing them is part of what is tested. The defaults give 480
// to 1380 in minutes.
CourtOut court(const char *id, const char *opens = "08:00", const char *closes = "23:00") {
  CourtOut c;
  c.id = QString::fromLatin1(id);
  c.name = c.id;
  c.firstSlotTime = QString::fromLatin1(opens);
  c.lastSlotEndTime = QString::fromLatin1(closes);
  return c;
}

// Sets only the global range, in whole hours. The end can be 23 at most, since QTime(24, 0) is not
// a valid time; tests that need half hours overwrite global afterwards.
SchedulingTimeConstraint window(int fromHour, int toHour) {
  SchedulingTimeConstraint constraint;
  constraint.global = {QTime(fromHour, 0), QTime(toHour, 0)};
  return constraint;
}

// RoundOrder is tested on round and group alone, so the label and the phase key are fixed fillers.
MatchSlot match(int round, std::optional<QString> group = std::nullopt) {
  return MatchSlot{QStringLiteral("M"), round, QStringLiteral("x"), group};
}

} // namespace

// Qt Test calls each private slot as a test, and a slot whose name ends in _data supplies the rows
// for its partner. The class has no fields, so no test depends on what another one left behind.
class TestAutoSchedule : public QObject {
  Q_OBJECT

private slots:
  // The k-th of n criteria, counted from 0, weighs (n - k) / (1 + 2 + ... + n). For three criteria
  // that is 3/6, 2/6 and 1/6, so the order of the keys alone decides how much each one counts.
  void weightsSumToOne() {
    const QList<QList<double>> expected{{1.0},
                                        {2.0 / 3, 1.0 / 3},
                                        {0.5, 1.0 / 3, 1.0 / 6},
                                        {0.4, 0.3, 0.2, 0.1},
                                        {1.0 / 3, 4.0 / 15, 1.0 / 5, 2.0 / 15, 1.0 / 15}};
    const QStringList keys{"a", "b", "c", "d", "e"};
    for (qsizetype n = 1; n <= 5; ++n) {
      const auto weights = criteriaWeights(keys.mid(0, n));
      QCOMPARE(weights.size(), n);
      for (qsizetype k = 0; k < n; ++k) {
        QCOMPARE(weights.at(k).first, keys.at(k));
        QVERIFY(qFuzzyCompare(weights.at(k).second, expected.at(n - 1).at(k)));
      }
    }
    // With no criteria chosen the search still needs something to rank by, so the weights fall
    // back to compact_time.
    QCOMPARE(criteriaWeights({}).first().first, QStringLiteral("compact_time"));
  }

  // The arguments are opening, closing, match length and busy intervals. A cursor moves in steps
  // of one match length and jumps to the end of a booking it would run into: in the third case 660
  // would overlap 700 to 720, so the next start is 720, whose match ends exactly at 780.
  void startsStepAroundWhatIsTaken() {
    // 08:00 to 14:00 with a booking from 10:00 to 11:30: 08:00 and 11:30 (09:30 would overlap,
    // 13:00 would end after 14:00).
    QCOMPARE(windowStarts(480, 840, 90, {{600, 690}}), (QList<int>{480, 690}));
    // A window of 60 minutes cannot hold a match of 90, which gives an empty list and not a
    // shortened match.
    QCOMPARE(windowStarts(480, 540, 90, {}), QList<int>{});
    // A busy interval that ended before the cursor changes nothing; unsorted input is sorted.
    QCOMPARE(windowStarts(480, 780, 60, {{700, 720}, {400, 450}}),
             (QList<int>{480, 540, 600, 720}));
    // Back to back: a match may start where another ends.
    QCOMPARE(windowStarts(480, 660, 90, {{570, 570}}), (QList<int>{480, 570}));
  }

  void courtHours() {
    // An hour without its minutes makes the court's hours unknown, even though the closing time is
    // well formed.
    QVERIFY(!courtHoursOf(court("c", "8", "23:00")));
    // Text with the shape of a time but no digits falls back to 08:00 to 23:00.
    QCOMPARE(*courtHoursOf(court("c", "xx:yy", "xx:yy")), (QPair<int, int>(480, 1380)));
    // A closing time of 00:00 is the end of the day, 1440. Read as minute 0 it would lie before
    // the opening and the court would offer nothing.
    QCOMPARE(*courtHoursOf(court("c", "09:30", "00:00")), (QPair<int, int>(570, 1440)));
    // Unknown hours must reach the candidates as no offer at all: the search window is wide open
    // here, so the court's own hours are what empties the list.
    const QList<ScheduleCandidate> none =
        allCandidates(threeDays, {court("bare", "8", "23")}, 90, {}, window(0, 23), std::nullopt);
    QVERIFY(none.isEmpty());
  }

  void tiesGoToTheEarliestDayCourtAndStart() {
    // Days, courts and starts are listed in order, and on an empty agenda both courts at 08:00
    // score alike under compact_time. The final argument, 0, is the very beginning of the first
    // day and so holds nothing back.
    SlotSearch search{threeDays, {court("c1"), court("c2")}, 90, {"compact_time"}, window(8, 12)};
    OccupiedMap occupied;
    std::optional<ScheduleCandidate> best =
        pickBestSlot(search, occupied, {}, std::nullopt, std::nullopt, 0);
    QVERIFY(best);
    QCOMPARE(best->day, friday);
    QCOMPARE(best->court.id, QStringLiteral("c1"));
    QCOMPARE(best->startMinute, 480);
    // The first court taken at 08:00, the second court is used before a later start.
    occupied[occupationKey(friday, QStringLiteral("c1"))] << BusyInterval(480, 570);
    best = pickBestSlot(search, occupied, {}, std::nullopt, std::nullopt, 0);
    QCOMPARE(best->court.id, QStringLiteral("c2"));
    QCOMPARE(best->startMinute, 480);
  }

  void eachCriterionPrefersItsOwn() {
    const QList<CourtOut> courts{court("c1"), court("c2")};
    // The map holds the matches already given to each court. c2 is missing from it and counts as
    // having none, so it beats c1, which would win a plain tie by coming first.
    SlotSearch balance{{friday}, courts, 60, {"court_balance"}, window(8, 10)};
    std::optional<ScheduleCandidate> best =
        pickBestSlot(balance, {}, {{QStringLiteral("c1"), 3}}, std::nullopt, std::nullopt, 0);
    QCOMPARE(best->court.id, QStringLiteral("c2"));

    SlotSearch peak{{friday}, {court("c1")}, 45, {"peak_avoid"}, window(17, 23)};
    // The window helper takes whole hours, so the half-hour opening is set here. It puts the first
    // start at 17:30, just ahead of the peak hours.
    peak.constraint.global = {QTime(17, 30), QTime(23, 0)};
    best = pickBestSlot(peak, {}, {}, std::nullopt, std::nullopt, 0);
    QCOMPARE(best->startMinute, 17 * 60 + 30);
    // Only the start hour counts: 21:15 is peak, 22:00 is not.
    OccupiedMap early;
    // Blocking the day up to 21:15 leaves two starts for 45 minutes, 21:15 and 22:00. The later
    // one must win although the tie rule favours the earlier.
    early[occupationKey(friday, QStringLiteral("c1"))] << BusyInterval(0, 21 * 60 + 15);
    best = pickBestSlot(peak, early, {}, std::nullopt, std::nullopt, 0);
    QCOMPARE(best->startMinute, 22 * 60);

    // With nothing booked, spread_time goes to the far end: the last day, and 11:00 as the last
    // start that still ends by 12:00. compact_time would choose the opposite corner.
    SlotSearch spread{threeDays, {court("c1")}, 60, {"spread_time"}, window(8, 12)};
    best = pickBestSlot(spread, {}, {}, std::nullopt, std::nullopt, 0);
    QCOMPARE(best->day, threeDays.last());
    QCOMPARE(best->startMinute, 11 * 60);
  }

  void specificSlotsIgnoreTheAgendaDays() {
    SchedulingTimeConstraint constraint;
    const QDate outside = friday.addDays(30);
    // Fixed turns take the place of the agenda days, so a date a month later is still offered.
    constraint.specificSlots = QList<SpecificScheduleSlot>{{outside, QTime(19, 0)}};
    const QList<ScheduleCandidate> candidates = allCandidates(
        threeDays, {court("c1"), court("c2", "20:00", "23:00")}, 90, {}, constraint, std::nullopt);
    // Both courts are asked for the 19:00 turn, but c2 opens at 20:00. A fixed turn still has to
    // lie within the court's hours.
    QCOMPARE(candidates.size(), 1);
    QCOMPARE(candidates.first().day, outside);
    QCOMPARE(candidates.first().court.id, QStringLiteral("c1"));
    // A phase restricted to other days drops it.
    QVERIFY(
        allCandidates(threeDays, {court("c1")}, 90, {}, constraint, QSet<QString>{dayKey(friday)})
            .isEmpty());
  }

  // A booking that starts, ends or lies inside a candidate, or spans it, keeps the match off it
  // whichever way the candidates come; one that only touches it leaves it free.
  void aBookingOverlappingACandidateKeepsTheMatchOff_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("busyFrom");
    QTest::addColumn<int>("busyTo");
    QTest::addColumn<bool>("free");
    // Minutes are compared with a candidate from 1140 to 1230. The two free rows end at 1140 and
    // start at 1230, which pins both edges as exclusive.
    const QList<std::tuple<const char *, int, int, bool>> bookings{
        {"starts during it", 19 * 60 + 30, 21 * 60, false},
        {"ends during it", 18 * 60, 19 * 60 + 30, false},
        {"lies inside it", 19 * 60 + 15, 20 * 60, false},
        {"spans it", 18 * 60 + 30, 21 * 60, false},
        {"ends as it starts", 17 * 60 + 30, 19 * 60, true},
        {"starts as it ends", 20 * 60 + 30, 22 * 60, true}};
    // Each booking is run in every mode, 18 rows in all, because each mode produces its candidates
    // in a different way and must still respect the same occupation.
    for (const char *mode : {"windows", "specific turns", "franjas"}) {
      for (const auto &[name, from, to, free] : bookings) {
        QTest::addRow("%s: a booking that %s", mode, name)
            << QString::fromLatin1(mode) << from << to << free;
      }
    }
  }
  void aBookingOverlappingACandidateKeepsTheMatchOff() {
    QFETCH(QString, mode);
    QFETCH(int, busyFrom);
    QFETCH(int, busyTo);
    QFETCH(bool, free);
    // The one candidate of each mode: friday from 19:00 to 20:30 on the one court.
    SlotSearch search{{friday}, {court("c1")}, 90, {"compact_time"}, window(19, 23)};
    // Exactly one match length, so 19:00 is the one start. Left open until 23:00, the search would
    // move on to a later start instead of returning nothing.
    search.constraint.global = {QTime(19, 0), QTime(20, 30)};
    std::optional<FranjaConstraint> franja;
    // The window is widened in this mode so that the fixed turn, and not the hours, is what limits
    // the search to 19:00.
    if (mode == u"specific turns") {
      search.constraint = window(8, 23);
      search.constraint.specificSlots = QList<SpecificScheduleSlot>{{friday, QTime(19, 0)}};
    } else if (mode == u"franjas") {
      // Steps of 90 minutes from 08:00 would pass from 18:30 to 20:00, so a result at 19:00 also
      // shows that starts are counted from the beginning of the franja.
      search.constraint = window(8, 23);
      franja = FranjaConstraint{{FranjaInterval{friday, 19 * 60, 20 * 60 + 30, {}}}};
    }
    OccupiedMap occupied;
    const std::optional<ScheduleCandidate> alone =
        pickBestSlot(search, occupied, {}, std::nullopt, franja, noMinimumStart);
    // The first search runs on an empty agenda. Without it, a row expecting no slot would also
    // pass if the mode offered no candidate to begin with.
    QVERIFY(alone);
    QCOMPARE(alone->startMinute, 19 * 60);
    occupied[occupationKey(friday, QStringLiteral("c1"))] << BusyInterval(busyFrom, busyTo);
    const std::optional<ScheduleCandidate> best =
        pickBestSlot(search, occupied, {}, std::nullopt, franja, noMinimumStart);
    // There is no other start to move to, so an overlap has to give an empty optional.
    QCOMPARE(best.has_value(), free);
    if (free) {
      QCOMPARE(best->startMinute, 19 * 60);
    }
  }

  void franjasAndExcludedHours() {
    // One interval on the first day, from 18:00 to 22:00, with the hour that begins at 20:00
    // excluded.
    const FranjaConstraint franja{{FranjaInterval{friday, 18 * 60, 22 * 60, {20}}}};
    QVERIFY(franjaAllows(franja, friday, 18 * 60, 90));
    // 19:00 for 90 minutes runs into the hour from 20:00, which a pair excluded.
    QVERIFY(!franjaAllows(franja, friday, 19 * 60, 90));
    // Once franjas exist, a day without one allows nothing; the next line shows that having no
    // constraint at all allows everything.
    QVERIFY(!franjaAllows(franja, friday.addDays(1), 18 * 60, 90));
    QVERIFY(franjaAllows(std::nullopt, friday, 0, 90));
    // The window of 8 to 12 does not meet the franja of 18 to 22. The match still lands at 18:00,
    // because franjas replace the window and do not narrow it.
    SlotSearch search{threeDays, {court("c1")}, 90, {"compact_time"}, window(8, 12)};
    const std::optional<ScheduleCandidate> best =
        pickBestSlot(search, {}, {}, std::nullopt, franja, 0);
    QCOMPARE(best->startMinute, 18 * 60);
    // Month and day carry no leading zeros. Sets of allowed days are matched on this text, so a
    // padded key would not be found.
    QCOMPARE(dayKey(QDate(2025, 3, 7)), QStringLiteral("2025-3-7"));
  }

  void roundsWaitForTheRoundsBefore() {
    // The flag tells whether rounds are counted per group. Here it is off and all matches share
    // one order.
    RoundOrder knockout(false);
    QCOMPARE(knockout.minimumStart(match(2)), noMinimumStart);
    // The value recorded is the end of the match. The first agenda day adds nothing to it, so
    // 11:30 stays 690.
    knockout.placed(match(1), cumulativeMinutes(friday, 11 * 60 + 30, threeDays));
    QCOMPARE(knockout.minimumStart(match(2)), 690);
    // Matches of the same round do not wait for one another; only a lower round sets a minimum.
    QCOMPARE(knockout.minimumStart(match(1)), noMinimumStart);
    // Round 1 took 10:00 to 11:30 of the first day: round 2 may follow at 11:30, never before.
    SlotSearch search{threeDays, {court("c1")}, 90, {"compact_time"}, window(8, 23)};
    OccupiedMap occupied;
    // 08:00 to 09:30 would fit before this booking and would win by being earliest. The minimum
    // start of 690 is what rules it out.
    occupied[occupationKey(friday, QStringLiteral("c1"))] << BusyInterval(600, 690);
    const std::optional<ScheduleCandidate> best = pickBestSlot(
        search, occupied, {}, std::nullopt, std::nullopt, knockout.minimumStart(match(2)));
    QCOMPARE(best->day, friday);
    QCOMPARE(best->startMinute, 690);

    // Group A finishes round 1 at 600 and group B at 2000. Round 2 of A waits for A alone, while a
    // match without a group, such as the first of a playoff, waits for the latest end of them all.
    RoundOrder groups(true);
    groups.placed(match(1, QStringLiteral("A")), 600);
    groups.placed(match(1, QStringLiteral("B")), 2000);
    QCOMPARE(groups.minimumStart(match(2, QStringLiteral("A"))), 600);
    QCOMPARE(groups.minimumStart(match(1, QStringLiteral("A"))), noMinimumStart);
    QCOMPARE(groups.minimumStart(match(4)), 2000);
  }

  void theSheetsRules() {
    // The last criterion can be switched off, leaving an empty list. One switched on goes to the
    // end, where its weight is lowest.
    QCOMPARE(toggledCriterion({"compact_time"}, QStringLiteral("compact_time")), QStringList{});
    QCOMPARE(toggledCriterion({"peak_avoid"}, QStringLiteral("compact_time")),
             (QStringList{"peak_avoid", "compact_time"}));
    // The target is a position in the list before the item is taken out, so 3 means after the last
    // of three and moves "a" to the end.
    QCOMPARE(reorderedCriteria({"a", "b", "c"}, 0, 3), (QStringList{"b", "c", "a"}));
    QCOMPARE(reorderedCriteria({"a", "b", "c"}, 2, 0), (QStringList{"c", "a", "b"}));

    const QList<SchedulingPhase> phases{{QStringLiteral("fecha:1"), QStringLiteral("Fecha 1"), 2},
                                        {QStringLiteral("po:Final"), QStringLiteral("Final"), 1}};
    // Saved days outside the agenda are dropped. fecha:1 is left with none and so opens with all
    // three days, while the final keeps the one saved day that still exists.
    const QMap<QString, QSet<QDate>> opened =
        initialPhaseDays(phases,
                         {{QStringLiteral("fecha:1"), {friday.addDays(-5)}},
                          {QStringLiteral("po:Final"), {threeDays.last(), friday.addDays(9)}}},
                         threeDays);
    QCOMPARE(opened.value(QStringLiteral("fecha:1")).size(), 3);
    QCOMPARE(opened.value(QStringLiteral("po:Final")), QSet<QDate>{threeDays.last()});
    // The only day left cannot be switched off, so a phase never ends up without a day.
    QCOMPARE(toggledPhaseDay({friday}, friday), QSet<QDate>{friday});
    // Only phases with fewer days than the agenda's 3 are passed on. A phase with every day open
    // is no restriction and is left out.
    QCOMPARE(restrictedPhaseDays(phases, opened, 3),
             (QMap<QString, QSet<QDate>>{{QStringLiteral("po:Final"), {threeDays.last()}}}));
    QVERIFY(restrictedPhaseDays(phases.mid(0, 1), opened, 3).isEmpty());
    // Day chips need more than one agenda day and at most ten: 1 and 11 hide them, 10 still shows
    // them.
    QVERIFY(!showsPhaseDays(2, 1));
    QVERIFY(!showsPhaseDays(2, 11));
    QVERIFY(showsPhaseDays(2, 10));
    // With the flag set, an empty list of turns blocks generating. With it off, the same empty
    // list does not matter.
    QVERIFY(!canGenerate({"compact_time"}, true, {}));
    QVERIFY(canGenerate({"compact_time"}, false, {}));

    const SpecificScheduleSlot first = proposedSlot({}, friday);
    QCOMPARE(first.date, friday.addDays(1));
    QCOMPARE(first.time, QTime(19, 0));
    // The time is carried over from the turn already there, 20:30, in place of the 19:00 used for
    // the first one.
    const SpecificScheduleSlot second = proposedSlot({{friday, QTime(20, 30)}}, friday);
    QCOMPARE(second.date, friday.addDays(1));
    QCOMPARE(second.time, QTime(20, 30));

    SchedulingTimeConstraint constraint = window(8, 22);
    constraint.perDay.insert(6, {QTime(9, 0), QTime(13, 0)});
    // The Saturday range is stored but has no effect until usePerDay is on. Even then a weekday
    // without its own entry, such as 1, keeps the global range.
    QCOMPARE(constraint.rangeForWeekday(6), constraint.global);
    constraint.usePerDay = true;
    QCOMPARE(constraint.rangeForWeekday(6), (TimeWindowRange{QTime(9, 0), QTime(13, 0)}));
    QCOMPARE(constraint.rangeForWeekday(1), constraint.global);
    QCOMPARE(rangeText(constraint.global), QStringLiteral("08:00 – 22:00"));
  }
};

// Runs on QCoreApplication, so no display is needed. The .moc include below is required because
// the Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(TestAutoSchedule)
#include "test_auto_schedule.moc"
