// One run of "Autogenerar" over a service that answers at once: where each match lands, what
// a refusal or a failed request leaves, and what the run says at its end.
#include "core/errors/service_answer.h"
#include "models/match_slots.h"
#include "repositories/tournaments_repository.h"
#include "screens/tournaments/agenda/auto_fill_run.h"
#include "screens/tournaments/agenda/franja_constraints.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

#include <memory>
#include <stdexcept>

namespace {

// Has to be a real Friday, since an expected summary below reads "vie 14".
const QDate friday(2030, 6, 14);
const QList<QDate> threeDays{friday, friday.addDays(1), friday.addDays(2)};

// Courts are open from 08:00 to 23:00, which is why tests with nothing in the way expect the first
// match at 08:00. The number gives the id, so court(1) is "c1".
CourtOut court(int n) {
  CourtOut c;
  c.id = QStringLiteral("c%1").arg(n);
  c.name = c.id;
  c.firstSlotTime = QStringLiteral("08:00");
  c.lastSlotEndTime = QStringLiteral("23:00");
  return c;
}

const QList<CourtOut> threeCourts{court(1), court(2), court(3)};

// What the fake service made, and how it answers.
struct FakeService {
  // Holds every slot request, also those refused or failed. Its size is therefore the number of
  // attempts, and an index into it is the position used by refuse and failSlot.
  QList<SlotWindowInput> windows;
  // Slot id and label of each label request, in order, recorded even when the request then fails.
  QList<QPair<QString, QString>> labels;
  // Only the slots really made; a refused or failed request adds nothing here.
  QList<TournamentSlotOut> made;
  QList<BookingOut> bookings;
  // By position of the slot request: refused (an empty answer), or failing.
  QSet<int> refuse;
  QSet<int> failSlot;
  // Counts label requests, not slot requests. The two positions drift apart once a slot is refused
  // or fails, because no slot means nothing to label.
  QSet<int> failLabel;
  bool failBookings = false;

  // The three functions keep a pointer to this object, so it must stay alive and in place until
  // the run has ended. Tests may fill the sets before or after calling this, as they are read at
  // each request.
  AutoFillService service() {
    AutoFillService s;
    s.listBookings = [this]() -> QCoro::Task<QList<BookingOut>> {
      if (failBookings) {
        throw std::runtime_error("bookings down");
      }
      co_return bookings;
    };
    s.makeSlot = [this](const SlotWindowInput &window) -> QCoro::Task<QList<TournamentSlotOut>> {
      // Taken before the request is recorded, so the first one has position 0 and its slot gets
      // the id "s0".
      const int n = int(windows.size());
      windows << window;
      if (failSlot.contains(n)) {
        throw std::runtime_error("slot down");
      }
      // A refusal is a normal answer with no slots in it, unlike the exception above. The run has
      // to handle both.
      if (refuse.contains(n)) {
        co_return QList<TournamentSlotOut>();
      }
      TournamentSlotOut slot;
      slot.id = QStringLiteral("s%1").arg(n);
      // Takes the first court asked for and the whole window as the match, so what the run
      // requests is exactly what placedOf() later reports.
      slot.courtId = window.courtIds.value(0);
      slot.startsAt = window.windowStartsAt;
      slot.endsAt = window.windowEndsAt;
      made << slot;
      co_return QList<TournamentSlotOut>{slot};
    };
    s.labelSlot = [this](const QString &id,
                         const QString &label) -> QCoro::Task<TournamentSlotOut> {
      const int n = int(labels.size());
      labels << QPair<QString, QString>(id, label);
      if (failLabel.contains(n)) {
        throw std::runtime_error("label down");
      }
      // The answer carries the id and label only; court and times stay at their defaults. Tests
      // read those from made instead.
      TournamentSlotOut slot;
      slot.id = id;
      slot.tournamentRoundLabel = label;
      co_return slot;
    };
    return s;
  }
};

// All fields at their defaults. A test that needs a limit sets it on the finished setup, as the
// one with specific slots does.
SchedulingTimeConstraint wholeDay() {
  return SchedulingTimeConstraint{};
}

// The plainest run: one criterion, no days set per phase and no windows per group. Tests change
// the returned setup for anything more.
AutoFillSetup setupFor(const QList<QDate> &days, const QList<CourtOut> &courts, int duration,
                       bool groupsPlayoff = false) {
  return AutoFillSetup{.search = SlotSearch{days, courts, duration, {"compact_time"}, wholeDay()},
                       .groupsPlayoff = groupsPlayoff,
                       .phaseDays = {},
                       .franjas = std::nullopt};
}

struct Placed {
  QString label;
  QString court;
  QDateTime start;
  QDateTime end;
};

// Joins slots and labels by slot id, in the order the slots were made. A slot for which no label
// was requested comes out with an empty label.
QList<Placed> placedOf(const FakeService &fake) {
  QHash<QString, QString> labelOf;
  for (const auto &[id, label] : fake.labels) {
    labelOf.insert(id, label);
  }
  QList<Placed> placed;
  for (const TournamentSlotOut &slot : fake.made) {
    placed << Placed{labelOf.value(slot.id), slot.courtId, slot.startsAt, slot.endsAt};
  }
  return placed;
}

// Ends are exclusive, so a match may start at the minute another one ends on the same court.
bool overlaps(const Placed &a, const Placed &b) {
  return a.start < b.end && b.start < a.end;
}

// Builds one entry of "group_windows" as the tournament settings hold it, with an ISO date and
// hours as text.
QJsonObject window(const char *id, const QDate &day, const char *start, const char *end) {
  return {{"id", id}, {"date", day.toString(Qt::ISODate)}, {"start", start}, {"end", end}};
}

// The length is in minutes from the start, so an end may fall on the next day: 22:00 with 180
// minutes ends at 01:00.
BookingOut booking(const QString &courtId, const QDateTime &start, int minutes,
                   const char *status = "booked") {
  BookingOut b;
  b.courtId = courtId;
  b.status = QString::fromLatin1(status);
  b.startsAt = start;
  b.endsAt = start.addSecs(minutes * 60);
  return b;
}

} // namespace

// Runs the scheduling code without a window or a network. Most tests build a setup and a list of
// pending matches, let runTask() carry runAutoFill() to its end against a FakeService, and compare
// the outcome with what the fake recorded. Two go around the run: one feeds an AutoFillPlan
// directly to see its occupied intervals, the other checks only the closing message.
class TestAutoFillRun : public QObject {
  Q_OBJECT

private slots:
  // Sixteen pairs in four groups of four with two qualifiers each and a draw of eight, on three
  // courts over three days; the groups keep to the windows their pairs chose.
  void placesAGroupsAndPlayoffTournament() {
    TournamentOut tournament;
    tournament.kind = QStringLiteral("groups_playoff");
    tournament.matchDurationMinutes = 90;
    tournament.settings = QJsonObject{
        {"group_size", 4},
        {"groups_count", 4},
        {"qualifiers_per_group", 2},
        {"playoff", QJsonObject{{"draw_size", 8}, {"third_place", false}}},
        {"group_windows",
         QJsonArray{window("w1", friday, "09:00", "14:00"), window("w2", friday, "15:00", "21:00"),
                    window("w3", friday.addDays(1), "09:00", "14:00")}}};
    const QList<MatchSlot> pending =
        generateMatchSlots(QString(), 16, tournament.kind, tournament.settings);
    // Four groups of four play six matches each, 24 in all, so a larger number proves that the
    // playoff matches were generated too.
    QVERIFY(pending.size() > 24);

    FranjaSources sources;
    // Filling the optional stands for groups already drawn, which is why no notice is expected
    // below.
    sources.groups.emplace();
    for (const char *name : {"A", "B", "C", "D"}) {
      GroupOut group;
      group.name = QString::fromLatin1(name);
      // Groups A and B get both windows of Friday; C and D get Friday afternoon and Saturday
      // morning. All four share w2, so they compete for the same courts there.
      group.windowIds = group.name < u"C" ? QStringList{"w1", "w2"} : QStringList{"w2", "w3"};
      sources.groups->groups << group;
    }
    const FranjaSetup franjas = buildFranjaConstraints(tournament, pending, sources);
    QVERIFY(!franjas.notice);
    QCOMPARE(franjas.summaries.size(), 4);
    QCOMPARE(franjas.summaries.first(),
             QStringLiteral("Grupo A → vie 14 · 09:00–14:00 o vie 14 · 15:00–21:00"));

    FakeService fake;
    // A booking on the first court in the middle of the first window.
    fake.bookings << booking(QStringLiteral("c1"), QDateTime(friday, QTime(10, 30)), 90);
    AutoFillSetup setup = setupFor(threeDays, threeCourts, 90, true);
    setup.franjas = franjas.constraints;
    const AutoFillOutcome outcome = runTask(runAutoFill(setup, pending, {}, fake.service()));

    // A match for which no hour is found would count as failed, so zero also says that the
    // windows, the booking and the order of rounds leave room for all.
    QCOMPARE(outcome.failed, 0);
    QCOMPARE(outcome.placed, int(pending.size()));
    QCOMPARE(outcome.placedSlotIds.size(), pending.size());
    const QList<Placed> placed = placedOf(fake);
    QCOMPARE(placed.size(), pending.size());

    // Captures the group and the matchday: "GB-F2-P1" gives "B" and "2". Playoff labels do not
    // match.
    static const QRegularExpression groupLabel(QStringLiteral("^G([A-Z]+)-F(\\d+)-P\\d+$"));
    // Starts out invalid, which sorts before any date in 2030, so the first group match replaces
    // it.
    QDateTime lastGroupEnd;
    for (const Placed &p : placed) {
      const QRegularExpressionMatch g = groupLabel.match(p.label);
      if (g.hasMatch()) {
        lastGroupEnd = std::max(lastGroupEnd, p.end);
        // Inside one of its group's windows.
        const bool early = g.captured(1) < u"C";
        // The windows are written out again as dates and times, so that the check does not depend
        // on the parsing it is testing.
        const QList<QPair<QDateTime, QDateTime>> windows =
            early ? QList<QPair<QDateTime, QDateTime>>{{QDateTime(friday, QTime(9, 0)),
                                                        QDateTime(friday, QTime(14, 0))},
                                                       {QDateTime(friday, QTime(15, 0)),
                                                        QDateTime(friday, QTime(21, 0))}}
                  : QList<QPair<QDateTime, QDateTime>>{
                        {QDateTime(friday, QTime(15, 0)), QDateTime(friday, QTime(21, 0))},
                        {QDateTime(friday.addDays(1), QTime(9, 0)),
                         QDateTime(friday.addDays(1), QTime(14, 0))}};
        // The whole match has to fit in a single window. For group A, 13:00–14:30 would fail, as
        // it leaves the first window and does not reach the second.
        QVERIFY2(
            std::any_of(windows.begin(), windows.end(),
                        [&](const auto &w) { return w.first <= p.start && p.end <= w.second; }),
            qPrintable(p.label));
      }
      // The booking holds c1 from 10:30 to 12:00. A match may end at 10:30 or start at 12:00, but
      // not reach in between.
      QVERIFY2(!(p.court == u"c1" && p.start < QDateTime(friday, QTime(12, 0)) &&
                 QDateTime(friday, QTime(10, 30)) < p.end),
               qPrintable(p.label + QStringLiteral(" overlaps the booking")));
    }
    for (qsizetype i = 0; i < placed.size(); ++i) {
      // Visits each pair in both orders. The matchday check below acts only when the first of the
      // two has the earlier matchday, whichever was placed first.
      for (qsizetype j = 0; j < placed.size(); ++j) {
        if (i == j) {
          continue;
        }
        const Placed &a = placed.at(i);
        const Placed &b = placed.at(j);
        QVERIFY2(a.court != b.court || !overlaps(a, b), qPrintable(a.label + u' ' + b.label));
        const QRegularExpressionMatch ga = groupLabel.match(a.label);
        const QRegularExpressionMatch gb = groupLabel.match(b.label);
        // Compared as numbers, since as text matchday 10 would sort before matchday 9.
        if (ga.hasMatch() && gb.hasMatch() && ga.captured(1) == gb.captured(1) &&
            ga.captured(2).toInt() < gb.captured(2).toInt()) {
          // Each matchday after its group's previous one: no pair of the group plays twice at
          // once.
          QVERIFY2(a.end <= b.start, qPrintable(a.label + u' ' + b.label));
        }
      }
    }
    // The playoff after every group match, each round after the one before.
    const QList<MatchSlot> playoff = [&] {
      QList<MatchSlot> list;
      for (const MatchSlot &m : pending) {
        // Playoff matches are those without a group.
        if (!m.group) {
          list << m;
        }
      }
      return list;
    }();
    QVERIFY(!playoff.isEmpty());
    for (const Placed &p : placed) {
      // The label leads from the placed slot back to its pending match, which knows the round.
      // Group matches are not in this list and are skipped.
      const auto match = std::find_if(playoff.begin(), playoff.end(),
                                      [&](const MatchSlot &m) { return m.label == p.label; });
      if (match == playoff.end()) {
        continue;
      }
      // The first loop has gone through all the matches by now, so this is the end of the last
      // group match of the whole tournament.
      QVERIFY2(lastGroupEnd <= p.start, qPrintable(p.label));
      for (const Placed &q : placed) {
        const auto other = std::find_if(playoff.begin(), playoff.end(),
                                        [&](const MatchSlot &m) { return m.label == q.label; });
        // Only earlier rounds are compared, so matches of the same round may run at the same time
        // on different courts.
        if (other != playoff.end() && other->round < match->round) {
          QVERIFY2(q.end <= p.start, qPrintable(q.label + u' ' + p.label));
        }
      }
    }
  }

  // A refused window is not tried again for that match, and no later match takes it.
  void aRefusalCountsAndBlocksItsWindow() {
    FakeService fake;
    fake.refuse << 0;
    const QList<MatchSlot> pending =
        generateMatchSlots(QString(), 4, QStringLiteral("single_elimination"), std::nullopt);
    // With a single court, an hour can serve only one match, so a later match starting at the
    // refused hour could only be reusing the refused window.
    const AutoFillOutcome outcome =
        runTask(runAutoFill(setupFor(threeDays, {court(1)}, 90), pending, {}, fake.service()));
    QCOMPARE(outcome.failed, 1);
    QCOMPARE(outcome.placed, int(pending.size()) - 1);
    QCOMPARE(outcome.reason, QStringLiteral("el backend no devolvió slots para ese horario"));
    // One request per match: the refused one is given up, not tried again at another hour.
    QCOMPARE(fake.windows.size(), pending.size());
    const QDateTime refused = fake.windows.first().windowStartsAt;
    QCOMPARE(refused, QDateTime(friday, QTime(8, 0)));
    for (const SlotWindowInput &later : fake.windows.mid(1)) {
      QVERIFY(later.windowStartsAt != refused);
    }
    QCOMPARE(autoFillClosingMessage(outcome).text,
             QStringLiteral("%1 ubicados, 1 no se pudieron ubicar. Motivo: el backend no devolvió "
                            "slots para ese horario.")
                 .arg(pending.size() - 1));
  }

  // A slot made whose label did not take counts as failed and is not taken back by "Deshacer";
  // the first reason stays.
  void aFailedLabelLeavesItsSlotOffTheUndoStack() {
    FakeService fake;
    // The first label request is for "s0". The second slot request then throws before its label is
    // asked for, so the two failures hit two different matches.
    fake.failLabel << 0;
    fake.failSlot << 1;
    const QList<MatchSlot> pending =
        generateMatchSlots(QString(), 4, QStringLiteral("single_elimination"), std::nullopt);
    const AutoFillOutcome outcome =
        runTask(runAutoFill(setupFor(threeDays, {court(1)}, 90), pending, {}, fake.service()));
    QCOMPARE(outcome.failed, 2);
    // The fake did make s0, yet it is missing from the ids that "Deshacer" works on.
    QVERIFY(!outcome.placedSlotIds.contains(QStringLiteral("s0")));
    QCOMPARE(outcome.placedSlotIds.size(), pending.size() - 2);
    QVERIFY(outcome.reason.has_value());
    // Two failures do not stop the run; the remaining matches are still requested.
    QCOMPARE(fake.windows.size(), pending.size());
  }

  // The rows cover both forms of the text and both durations: 4 seconds when everything was
  // placed, 8 as soon as one match failed, so there is time to read the reason.
  void closingMessages_data() {
    QTest::addColumn<int>("placed");
    QTest::addColumn<int>("failed");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("seconds");
    QTest::newRow("all placed") << 7 << 0 << QString() << "7 partidos ubicados automáticamente"
                                << 4;
    QTest::newRow("some failed")
        << 5 << 2 << noCandidateReason()
        << "5 ubicados, 2 no se pudieron ubicar. Motivo: no hay horarios libres compatibles con "
           "los criterios elegidos (revisá la franja horaria y los días por fase)."
        << 8;
    QTest::newRow("all failed") << 0 << 3 << "Ese horario ya está ocupado en esa cancha"
                                << "0 ubicados, 3 no se pudieron ubicar. Motivo: Ese horario ya "
                                   "está ocupado en esa cancha."
                                << 8;
  }
  void closingMessages() {
    QFETCH(int, placed);
    QFETCH(int, failed);
    QFETCH(QString, reason);
    QFETCH(QString, text);
    QFETCH(int, seconds);
    // An empty reason in the table stands for no reason at all, as the outcome holds an optional.
    AutoFillOutcome outcome{
        placed, failed, reason.isEmpty() ? std::nullopt : std::optional<QString>(reason), {}};
    const AutoFillMessage message = autoFillClosingMessage(outcome);
    QCOMPARE(message.text, text);
    QCOMPARE(message.duration, std::chrono::milliseconds(seconds * 1000));
  }

  // What holds a court before the run: bookings that are "booked" (also past midnight), and
  // every slot of the tournament, labelled or not; a failed booking list holds nothing.
  void whatIsTakenBeforeTheRun() {
    AutoFillPlan plan(setupFor(threeDays, {court(1)}, 90));
    // The first booking gives 480–570 in minutes of the day and the cancelled one gives nothing.
    // The last runs from 22:00 to 01:00, so it is split at midnight: 1320–1440 on Friday and 0–60
    // on Saturday.
    plan.addBookings(
        {booking(QStringLiteral("c1"), QDateTime(friday, QTime(8, 0)), 90),
         booking(QStringLiteral("c1"), QDateTime(friday, QTime(9, 30)), 90, "cancelled"),
         booking(QStringLiteral("c1"), QDateTime(friday, QTime(22, 0)), 180)});
    TournamentSlotOut hold;
    hold.courtId = QStringLiteral("c1");
    // Given in UTC on purpose: the plan has to come back to local time to get 570–660, as courts
    // and days are counted in local hours.
    hold.startsAt = QDateTime(friday, QTime(9, 30)).toUTC();
    hold.endsAt = QDateTime(friday, QTime(11, 0)).toUTC();
    plan.addTournamentSlots({hold});
    const QList<BusyInterval> first = plan.occupied().value(occupationKey(friday, "c1"));
    // Intervals stand in the order they were added, not by hour, so the hold comes last. 570–660
    // appears once, from the hold alone, which shows that the cancelled booking was left out.
    QCOMPARE(first, (QList<BusyInterval>{{480, 570}, {1320, 1440}, {570, 660}}));
    QCOMPARE(plan.occupied().value(occupationKey(friday.addDays(1), "c1")),
             (QList<BusyInterval>{{0, 60}}));
    const std::optional<AutoFillAttempt> attempt =
        plan.choose(MatchSlot{QStringLiteral("Final"), 1, QStringLiteral("ronda:1"), {}});
    QVERIFY(attempt);
    // The booking and the unlabelled hold fill 08:00 to 11:00 without a gap, so 11:00 is the first
    // hour with room for 90 minutes.
    QCOMPARE(attempt->startsAt, QDateTime(friday, QTime(11, 0)));

    FakeService fake;
    // The booking request throws, but the run goes on as if there were no bookings and takes the
    // opening hour.
    fake.failBookings = true;
    const AutoFillOutcome outcome =
        runTask(runAutoFill(setupFor(threeDays, {court(1)}, 90),
                            {MatchSlot{QStringLiteral("Final"), 1, QStringLiteral("ronda:1"), {}}},
                            {}, fake.service()));
    QCOMPARE(outcome.placed, 1);
    QCOMPARE(fake.windows.first().windowStartsAt, QDateTime(friday, QTime(8, 0)));
  }

  // A specific slot dated before the first agenda day is placed there when free, and the round
  // after it still waits for it.
  void aSpecificSlotBeforeTheFirstDay() {
    const QDate before = friday.addDays(-2);
    AutoFillSetup setup = setupFor(threeDays, {court(1), court(2)}, 90);
    // These starts lie two days before the first day of the search, so they are found only if the
    // specific slots are considered apart from the agenda's days.
    setup.search.constraint.specificSlots = QList<SpecificScheduleSlot>{
        {before, QTime(19, 0)}, {before, QTime(20, 0)}, {before, QTime(21, 0)}};
    FakeService fake;
    const QList<MatchSlot> pending{
        MatchSlot{QStringLiteral("Semifinal-1"), 1, QStringLiteral("ronda:1"), {}},
        MatchSlot{QStringLiteral("Final"), 2, QStringLiteral("ronda:2"), {}}};
    const AutoFillOutcome outcome = runTask(runAutoFill(setup, pending, {}, fake.service()));
    QCOMPARE(outcome.placed, 2);
    QCOMPARE(fake.windows.at(0).windowStartsAt, QDateTime(before, QTime(19, 0)));
    // Not 19:00 or 20:00 on the second court, before the semifinal ends at 20:30.
    QCOMPARE(fake.windows.at(1).windowStartsAt, QDateTime(before, QTime(21, 0)));
    // Both courts are free at 21:00, and the first in the list is taken.
    QCOMPARE(fake.windows.at(1).courtIds, QStringList{"c1"});
  }
};

QTEST_GUILESS_MAIN(TestAutoFillRun)
#include "test_auto_fill_run.moc"
