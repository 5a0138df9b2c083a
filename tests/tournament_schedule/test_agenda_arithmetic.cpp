/*
 * Qt Test cases that build brackets, court hours and placed slots by hand and compare the results
 * of the agenda's functions with worked values. Small helpers in the unnamed namespace make the
 * inputs. Match order is checked by passing a bracket, the group matches and a rest in minutes to
 * verifyMatchOrder, then reading the counts and issues of the outcome, which also feed the text
 * functions. The other cases call the time rules and the grid geometry directly with times, courts
 * and slots. The cases share no state, so they do not depend on the order they run in.
 */
#include "models/agenda_slot_time.h"
#include "models/match_order.h"
#include "screens/common/agenda_hours.h"
#include "screens/tournaments/agenda/agenda_grid_geometry.h"
#include "support/test_waits.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>

// The tournament agenda's arithmetic: whether placed matches respect the matches that feed
// them, the texts that say so, the time rules of placing by hand and the grid's geometry.

namespace {

// The club's days are in Buenos Aires (UTC-3), as the tests' local zone; the service sends
// zoned times, here in UTC, to show that instants are compared whatever their zone.
QDateTime at(int hour, int minute = 0, int day = 14) {
  // The offset is fixed, with no daylight saving, so at(19) is 22:00 UTC on the same day. Matches
  // that cross midnight pass the next day explicitly, as in at(0, 30, 15). The default 14 March
  // 2026 is a Saturday, which the expected texts show as "sáb 14/03".
  return QDateTime(QDate(2026, 3, day), QTime(hour, minute), QTimeZone(-3 * 3600));
}

// The round and order place a match in the tree: in these brackets the matches of round 1 with
// orders 0 and 1 feed the match of round 2 with order 0. An absent start or end stands for a match
// without a time yet.
BracketSlotOut slot(int round, int order, std::optional<QDateTime> start,
                    std::optional<QDateTime> end, const char *label, bool bye = false) {
  BracketSlotOut s;
  s.round = round;
  s.matchOrder = order;
  s.startsAt = start ? std::optional(start->toUTC()) : std::nullopt;
  s.endsAt = end ? std::optional(end->toUTC()) : std::nullopt;
  s.roundLabel = QString::fromLatin1(label);
  s.isBye = bye;
  return s;
}

// Two semifinals feeding a final, the second semifinal ending at 18:50 and the final at 19:00.
BracketOut knockout(std::optional<QDateTime> finalStart = at(19),
                    std::optional<QDateTime> secondSemiEnd = at(18, 50)) {
  // The semifinals overlap (16:00 to 17:30 and 17:00 to 18:50), which raises no issue, since a
  // match is compared with its feeders and not with others of its round. Semifinal 1 ends well
  // before the final, so changing the second semifinal's end or the final's start is enough to
  // steer a case to an order issue, a rest issue or none.
  BracketOut bracket;
  bracket.kind = QStringLiteral("single_elimination");
  bracket.totalRounds = 2;
  bracket.rounds = {
      {slot(1, 0, at(16), at(17, 30), "Semi-1"), slot(1, 1, at(17), secondSemiEnd, "Semi-2")},
      {slot(2, 0, finalStart, at(20, 30), "Final")}};
  return bracket;
}

// Only the group and the end are set, as the end of the group stage is worked out from these. A
// missing end stands for a group match that is not scheduled.
TournamentMatchOut groupMatch(std::optional<QDateTime> end) {
  TournamentMatchOut match;
  match.group = QStringLiteral("A");
  match.endsAt = end;
  return match;
}

// The hours stay texts, so a case can pass malformed ones such as "9" or "xx:yy" and check how
// they are read.
CourtOut court(const char *opens, const char *closes, const char *name = "Cancha 1") {
  CourtOut c;
  c.id = QStringLiteral("c1");
  c.name = QString::fromLatin1(name);
  c.firstSlotTime = QString::fromLatin1(opens);
  c.lastSlotEndTime = QString::fromLatin1(closes);
  return c;
}

// The label links a placed slot to the expected match it fills. Passing std::nullopt makes a slot
// that matches none, which the progress case counts as an orphan.
TournamentSlotOut placed(const QString &courtId, const QDateTime &start, const QDateTime &end,
                         std::optional<QString> label = QStringLiteral("Final")) {
  TournamentSlotOut s;
  s.courtId = courtId;
  s.startsAt = start.toUTC();
  s.endsAt = end.toUTC();
  s.tournamentRoundLabel = label;
  return s;
}

// A groups-and-playoff bracket of one final and a group match, as the service sends them: the
// times as texts, with or without a zone.
BracketOut finalAfterGroups(const QString &finalStart) {
  // The final is in round 1 and so has no feeder in the bracket. The end of the group stage is its
  // one dependency, which is why the case using it expects exactly one check.
  const QJsonObject final{{"round", 1},
                          {"match_order", 0},
                          {"round_label", "PO-Final"},
                          {"starts_at", finalStart},
                          {"ends_at", QJsonValue::Null}};
  return BracketOut::fromJson(QJsonObject{{"tournament_id", "t1"},
                                          {"kind", "groups_playoff"},
                                          {"total_rounds", 1},
                                          {"rounds", QJsonArray{QJsonArray{final}}}});
}

// Going through fromJson rather than setting fields, as groupMatch does, brings the reading of the
// time text under test.
TournamentMatchOut groupMatchEnding(const QString &end) {
  return TournamentMatchOut::fromJson(QJsonObject{{"id", "m1"},
                                                  {"round", 1},
                                                  {"group", "A"},
                                                  {"created_at", "2026-03-14T08:00:00"},
                                                  {"ends_at", end},
                                                  {"tournament_id", "t1"},
                                                  {"club_id", "c1"},
                                                  {"match_id", "m1"}});
}

// Enough for the text functions that count issues by kind. The labels and times stay at their
// defaults, so this does not suit issueTitle or issueBody.
OrderIssue issueOf(OrderIssueKind kind) {
  OrderIssue issue;
  issue.kind = kind;
  return issue;
}

// Sets the counts directly, without a bracket, so the caller has to keep them consistent: checked
// equals ok plus the number of issues, and unevaluated is counted apart.
OrderVerifyOutcome outcomeOf(int checked, int ok, int unevaluated) {
  OrderVerifyOutcome outcome;
  outcome.checked = checked;
  outcome.ok = ok;
  outcome.unevaluated = unevaluated;
  return outcome;
}

} // namespace

// Qt Test runs each private slot as a case, and one named with a _data suffix fills the table for
// the slot of the same name, which then runs once per row. The names of a pair must therefore be
// changed together.
class TestAgendaArithmetic : public QObject {
  Q_OBJECT

private slots:
  void orderAgainstFeeders_data() {
    QTest::addColumn<BracketOut>("bracket");
    QTest::addColumn<int>("rest");
    QTest::addColumn<int>("checked");
    QTest::addColumn<int>("ok");
    QTest::addColumn<int>("orderIssues");
    QTest::addColumn<int>("restIssues");
    QTest::addColumn<int>("unevaluated");
    // The boundary is inclusive: a final at 19:00 may follow a semifinal ending at 19:00. With 5
    // minutes of rest the earliest start becomes 19:05, and the next row expects a rest issue
    // rather than an order issue, because the final still does not start before its feeder ends.
    QTest::newRow("a feeder ending at the start, no rest")
        << knockout(at(19), at(19)) << 0 << 2 << 2 << 0 << 0 << 0;
    QTest::newRow("a feeder ending at the start, 5 minutes of rest")
        << knockout(at(19), at(19)) << 5 << 2 << 1 << 0 << 1 << 0;
    QTest::newRow("a feeder ending 10 minutes after the start")
        << knockout(at(19), at(19, 10)) << 0 << 2 << 1 << 1 << 0 << 0;
    // Without a start for the final, neither of its two dependencies can be compared. They count
    // as unevaluated and are left out of checked, so missing times are not reported as errors.
    QTest::newRow("no times yet") << knockout(std::nullopt) << 0 << 0 << 0 << 0 << 0 << 2;
    BracketOut bye = knockout(at(19), at(19, 10));
    // The bye is put on the semifinal that ends at 19:10, after the final starts. The dependency
    // that would fail disappears from the counts altogether, leaving the one on semifinal 1.
    bye.rounds[0][1].isBye = true;
    QTest::newRow("a bye feeds nothing") << bye << 0 << 1 << 1 << 0 << 0 << 0;
    BracketOut laterBye = knockout(at(19), at(19, 10));
    // Here the bye is on the match being fed, not on the feeder. Its dependencies are still
    // checked, so the late semifinal gives the same order issue as without the bye.
    laterBye.rounds[1][0].isBye = true;
    QTest::newRow("a later bye is still compared") << laterBye << 0 << 2 << 1 << 1 << 0 << 0;
    BracketOut missing = knockout();
    // Removes semifinal 2. A feeder that is not there is neither checked nor unevaluated, unlike
    // one that is there without a time.
    missing.rounds[0].removeLast();
    QTest::newRow("a feeder absent from the bracket") << missing << 0 << 1 << 1 << 0 << 0 << 0;
    BracketOut third = knockout();
    // The third place match depends on the same two semifinals as the final, which doubles the
    // checks from 2 to 4. With semifinal 1 as a bye in the next row, each of the two matches keeps
    // only semifinal 2 as a feeder, giving 2.
    third.thirdPlace = slot(2, 1, at(19), at(20, 30), "3P");
    QTest::newRow("third place after both semifinals") << third << 0 << 4 << 4 << 0 << 0 << 0;
    BracketOut thirdBye = third;
    thirdBye.rounds[0][0].isBye = true;
    QTest::newRow("a semifinal bye feeds no third place") << thirdBye << 0 << 2 << 2 << 0 << 0 << 0;
  }
  void orderAgainstFeeders() {
    QFETCH(BracketOut, bracket);
    QFETCH(int, rest);
    const OrderVerifyOutcome outcome = verifyMatchOrder(bracket, {}, rest);
    QTEST(outcome.checked, "checked");
    QTEST(outcome.ok, "ok");
    // QTEST needs the value to have exactly the type of its column, so the list size is cast to
    // int.
    QTEST(int(outcome.orderIssues().size()), "orderIssues");
    QTEST(int(outcome.restIssues().size()), "restIssues");
    QTEST(outcome.unevaluated, "unevaluated");
    // Holds for all rows: a checked dependency is either ok or gives one issue. Unevaluated ones
    // stay outside the sum.
    QCOMPARE(outcome.checked, outcome.ok + int(outcome.issues.size()));
  }

  void timesAsTheServiceSendsThem_data() {
    QTest::addColumn<QString>("finalStart");
    QTest::addColumn<QString>("groupsEnd");
    QTest::addColumn<int>("orderIssues");
    QTest::addColumn<qint64>("shortBy");
    // A text without a zone has to be read as UTC, not as local time. This row alone would not
    // show it, since reading both texts in the same wrong zone leaves the difference at two hours;
    // the rows that mix forms do.
    QTest::newRow("both without a zone") << "2026-03-14T10:00:00"
                                         << "2026-03-14T12:00:00" << 1 << qint64(2 * 3600);
    QTest::newRow("both in UTC") << "2026-03-14T10:00:00Z"
                                 << "2026-03-14T12:00:00Z" << 1 << qint64(2 * 3600);
    QTest::newRow("the final without a zone, the groups in UTC")
        << "2026-03-14T10:00:00"
        << "2026-03-14T12:00:00Z" << 1 << qint64(2 * 3600);
    // 07:00 at -03:00 is 10:00 UTC, two hours before groups that end at 12:00 UTC. Reading the
    // groups' text as local time would make it 15:00 UTC and the gap five hours.
    QTest::newRow("the groups without a zone, the final in the club's time")
        << "2026-03-14T07:00:00-03:00"
        << "2026-03-14T12:00:00" << 1 << qint64(2 * 3600);
    // The last column is not compared in this row, as the shortfall is read only when an issue is
    // expected.
    QTest::newRow("a final after the groups, without zones")
        << "2026-03-14T13:00:00"
        << "2026-03-14T12:00:00" << 0 << qint64(0);
  }
  void timesAsTheServiceSendsThem() {
    QFETCH(QString, finalStart);
    QFETCH(QString, groupsEnd);
    QFETCH(int, orderIssues);
    QFETCH(qint64, shortBy);
    const OrderVerifyOutcome outcome =
        verifyMatchOrder(finalAfterGroups(finalStart), {groupMatchEnding(groupsEnd)}, 0);
    // One check and no more confirms that the times were read. A text that failed to parse would
    // leave nothing to compare.
    QCOMPARE(outcome.checked, 1);
    QCOMPARE(int(outcome.orderIssues().size()), orderIssues);
    // A failed QCOMPARE leaves the function, so first() is reached only once the list is known to
    // hold the expected issue.
    if (orderIssues > 0) {
      const OrderIssue issue = outcome.orderIssues().first();
      QCOMPARE(issue.feederLabel, QStringLiteral("Fin de la fase de grupos"));
      QCOMPARE(issue.shortBySeconds(), shortBy);
    }
  }

  void restIssueDetails() {
    // With 30 minutes of rest, semifinal 1 allows a start from 18:00 and passes. Semifinal 2 ends
    // at 18:50 and allows one from 19:20, so the final at 19:00 is 20 minutes short and gives the
    // single issue.
    const OrderVerifyOutcome outcome = verifyMatchOrder(knockout(), {}, 30);
    QCOMPARE(outcome.issues.size(), 1);
    const OrderIssue issue = outcome.issues.first();
    QCOMPARE(issue.kind, OrderIssueKind::rest);
    QCOMPARE(issue.label, QStringLiteral("Final"));
    // The bracket's "Semi-2" is turned into the wording shown to the user, while "Final" stays as
    // it is.
    QCOMPARE(issue.feederLabel, QStringLiteral("Semifinal 2"));
    QCOMPARE(issue.startsAt, at(19));
    QCOMPARE(issue.earliestStart, at(19, 20));
    QCOMPARE(issue.shortBySeconds(), 20 * 60);
    QCOMPARE(issueTitle(issue), QStringLiteral("Final sin descanso suficiente"));
    QCOMPARE(issueBadge(issue), QStringLiteral("faltan 20min"));
    // The slots hold UTC instants, 22:00 for the start, so the 19:00 expected here also checks
    // that the text converts them to the club's zone.
    QCOMPARE(issueBody(issue),
             QStringLiteral("Empieza sáb 14/03 19:00; \"Semifinal 2\" termina sáb "
                            "14/03 18:50. Con el descanso no debería empezar "
                            "antes de sáb 14/03 19:20."));
  }

  void orderIssueCard() {
    const OrderVerifyOutcome outcome = verifyMatchOrder(knockout(at(19), at(19, 10)), {}, 0);
    QCOMPARE(outcome.issues.size(), 1);
    const OrderIssue issue = outcome.issues.first();
    QCOMPARE(issue.kind, OrderIssueKind::order);
    QCOMPARE(issueTitle(issue), QStringLiteral("Final se juega antes que Semifinal 2"));
    // Only a rest issue has a badge with the missing minutes; for an order issue the text is
    // empty.
    QCOMPARE(issueBadge(issue), QString());
    QVERIFY(issueBody(issue).contains(QStringLiteral(", pero \"Semifinal 2\" recién termina ")));
    QVERIFY(issueBody(issue).endsWith(QStringLiteral("19:10; debe jugarse después.")));
  }

  void groupStageEnd() {
    BracketOut bracket = knockout();
    bracket.kind = QStringLiteral("groups_playoff");
    // The first round waits for the last group match: 17:10 is after the first semifinal's
    // start at 16:00 and the second's at 17:00.
    const QList<TournamentMatchOut> matches{groupMatch(at(15)), groupMatch(at(17, 10)),
                                            groupMatch(std::nullopt), TournamentMatchOut{}};
    // The latest end, 17:10, counts as the end of the groups; matches without an end or without a
    // group do not move it. Each semifinal is checked against it and the final against both
    // semifinals, which makes 4 checks, and only the semifinals fail.
    const OrderVerifyOutcome outcome = verifyMatchOrder(bracket, matches, 0);
    QCOMPARE(outcome.checked, 4);
    QCOMPARE(outcome.orderIssues().size(), 2);
    QCOMPARE(outcome.orderIssues().first().feederLabel, QStringLiteral("Fin de la fase de grupos"));
    // When no group match has an end, the dependency on the groups is dropped instead of being
    // counted as unevaluated. Only the final's two checks remain.
    const OrderVerifyOutcome noEnd = verifyMatchOrder(bracket, {groupMatch(std::nullopt)}, 0);
    QCOMPARE(noEnd.checked, 2);
    QCOMPARE(noEnd.unevaluated, 0);
    QVERIFY(hasScheduledMatches(bracket, {}));
    BracketOut empty;
    // A group match counts as scheduled only when it has a time, so a list that is not empty is
    // not enough.
    QVERIFY(!hasScheduledMatches(empty, {groupMatch(std::nullopt)}));
    QVERIFY(hasScheduledMatches(empty, {groupMatch(at(12))}));
    QVERIFY(isOrderChecked(QStringLiteral("groups_playoff")));
    QVERIFY(isOrderChecked(QStringLiteral("single_elimination")));
    for (const char *kind : {"americano", "league", "super_n"}) {
      QVERIFY(!isOrderChecked(QString::fromLatin1(kind)));
    }
  }

  void texts() {
    OrderVerifyOutcome outcome;
    // No issues means an empty text, which lets a caller tell that there is nothing to warn about.
    QCOMPARE(orderWarningText(outcome), QString());
    outcome.issues = {issueOf(OrderIssueKind::order)};
    QCOMPARE(orderWarningText(outcome),
             QStringLiteral("Atención: 1 de orden — hay partidos que empiezan antes de que "
                            "terminen sus clasificatorios."));
    // Counts are given per kind, leaving out a kind with none. As soon as there is one order
    // issue, the sentence after the dash is the one about order; the one about rest appears only
    // when all issues are of rest.
    outcome.issues << issueOf(OrderIssueKind::rest) << issueOf(OrderIssueKind::order);
    QCOMPARE(orderWarningText(outcome),
             QStringLiteral("Atención: 2 de orden y 1 de descanso — hay partidos que empiezan "
                            "antes de que terminen sus clasificatorios."));
    // Set to agree with the three issues above: 4 ok plus 3 issues make 7 checked.
    outcome.ok = 4;
    outcome.checked = 7;
    QCOMPARE(outcomeSummaryText(outcome), QStringLiteral("2 de orden · 1 de descanso · 4/7 ok."));
    outcome.issues = {issueOf(OrderIssueKind::rest), issueOf(OrderIssueKind::rest),
                      issueOf(OrderIssueKind::rest)};
    QCOMPARE(orderWarningText(outcome),
             QStringLiteral("Atención: 3 de descanso — hay partidos sin el descanso mínimo "
                            "configurado."));

    OrderVerifyOutcome good = outcomeOf(1, 1, 0);
    QCOMPARE(outcomeSummaryText(good), QStringLiteral("Orden correcto: 1 dependencia verificada."));
    good = outcomeOf(6, 6, 0);
    QCOMPARE(outcomeSummaryText(good),
             QStringLiteral("Orden correcto: 6 dependencias verificadas."));
    // Zero checks must not read as a correct order, although there are no issues either.
    // Dependencies that could not be evaluated go on a second line.
    const OrderVerifyOutcome nothing = outcomeOf(0, 0, 3);
    QCOMPARE(outcomeSummaryText(nothing),
             QStringLiteral("No hay dependencias programadas para verificar.\n3 no se pudieron "
                            "evaluar (falta horario en algún partido)."));

    // Zero and negative minutes both read as no rest, and whole hours drop the minutes. 1440 stays
    // "24h" and is not turned into a day.
    const QList<std::pair<int, QString>> rests{{0, "Sin descanso"}, {-5, "Sin descanso"},
                                               {45, "45min"},       {60, "1h"},
                                               {90, "1h 30min"},    {1440, "24h"}};
    for (const auto &[minutes, text] : rests) {
      QCOMPARE(restLabelText(minutes), text);
    }
    // The rest is held between 0 and 1440 minutes, one day, so values from outside the range move
    // to the nearest limit.
    QCOMPARE(heldRestMinutes(1500), 1440);
    QCOMPARE(heldRestMinutes(-30), 0);
    QCOMPARE(heldRestMinutes(90), 90);
    // Takes seconds, unlike the minute-based texts around it. Seconds are cut off, not rounded, so
    // 20 minutes and 59 seconds give 20min, and less than a minute gets its own text instead of a
    // zero.
    QCOMPARE(shortByText(40), QStringLiteral("<1 min"));
    QCOMPARE(shortByText(20 * 60 + 59), QStringLiteral("20min"));
    QCOMPARE(durationLabelText(120), QStringLiteral("2h"));
  }

  void snapping_data() {
    QTest::addColumn<QTime>("tapped");
    QTest::addColumn<QTime>("snapped");
    // Times go to the nearest quarter of an hour. In whole minutes the border lies between 7 and 8
    // past a quarter, so the rows take both sides of each border.
    QTest::newRow(":07") << QTime(10, 7) << QTime(10, 0);
    QTest::newRow(":08") << QTime(10, 8) << QTime(10, 15);
    QTest::newRow(":22") << QTime(10, 22) << QTime(10, 15);
    QTest::newRow(":23") << QTime(10, 23) << QTime(10, 30);
    QTest::newRow(":37") << QTime(10, 37) << QTime(10, 30);
    QTest::newRow(":38") << QTime(10, 38) << QTime(10, 45);
    QTest::newRow(":52") << QTime(10, 52) << QTime(10, 45);
    QTest::newRow(":53") << QTime(10, 53) << QTime(11, 0);
    // Rounding would give 24:00, which QTime cannot hold. The result is 23:00, the last start
    // allowed, and not 00:00, which would jump to the other end of the day.
    QTest::newRow("23:53 stays on the last start") << QTime(23, 53) << QTime(23, 0);
  }
  void snapping() {
    QFETCH(QTime, tapped);
    QFETCH(QTime, snapped);
    QCOMPARE(snapTo15(tapped), snapped);
  }

  void occupied() {
    const QList<TournamentSlotOut> placedSlots{placed(QStringLiteral("c1"), at(10), at(11, 30)),
                                               placed(QStringLiteral("c1"), at(23), at(0, 30, 15))};
    const QDate day(2026, 3, 14);
    // The end is exclusive: for a match from 10:00 to 11:30 the quarter at 11:15 is taken and the
    // one at 11:30 is free, so matches can follow one another without a gap.
    QVERIFY(occupiedBySlot(QTime(10, 0), QStringLiteral("c1"), day, placedSlots));
    QVERIFY(occupiedBySlot(QTime(11, 15), QStringLiteral("c1"), day, placedSlots));
    QVERIFY(!occupiedBySlot(QTime(11, 30), QStringLiteral("c1"), day, placedSlots));
    QVERIFY(!occupiedBySlot(QTime(10, 0), QStringLiteral("c2"), day, placedSlots));
    QVERIFY(!occupiedBySlot(QTime(10, 0), QStringLiteral("c1"), day.addDays(1), placedSlots));
    // A match that runs past midnight keeps the rest of its day taken.
    QVERIFY(occupiedBySlot(QTime(23, 45), QStringLiteral("c1"), day, placedSlots));
  }

  void courtHours_data() {
    QTest::addColumn<CourtOut>("court");
    QTest::addColumn<QTime>("start");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<bool>("within");
    // Ending exactly at closing is allowed: 20:30 plus 90 minutes is 22:00. Starting 15 minutes
    // later ends at 22:15 and is refused.
    QTest::newRow("ends before closing") << court("09:00", "22:00") << QTime(20, 30) << 90 << true;
    QTest::newRow("ends after closing") << court("09:00", "22:00") << QTime(20, 45) << 90 << false;
    QTest::newRow("starts before opening")
        << court("09:00", "22:00") << QTime(8, 45) << 90 << false;
    QTest::newRow("ends at midnight of 24:00")
        << court("09:00", "24:00") << QTime(22, 30) << 90 << true;
    // A closing time of 00:00 means the end of the day, 24:00. Taken as the start of the day it
    // would refuse every match.
    QTest::newRow("00:00 closes at midnight")
        << court("09:00", "00:00") << QTime(22, 30) << 90 << true;
    // The end has to be compared without wrapping: 23:00 plus 90 minutes is 24:30, past 24:00,
    // whereas a wrapped 00:30 would look early enough.
    QTest::newRow("23:00 for 90 minutes is past any day")
        << court("09:00", "00:00") << QTime(23, 0) << 90 << false;
    // Hours without a colon switch the check off, while hours with a colon but no numbers fall
    // back to 00:00 to 23:00. Under that fallback 21:30 plus 90 minutes just fits, and 22:00 ends
    // at 23:30 and does not.
    QTest::newRow("no colon: never refused") << court("9", "22") << QTime(23, 0) << 90 << true;
    QTest::newRow("unreadable: 00:00 to 23:00")
        << court("xx:yy", "xx:yy") << QTime(21, 30) << 90 << true;
    QTest::newRow("unreadable closes at 23")
        << court("xx:yy", "xx:yy") << QTime(22, 0) << 90 << false;
  }
  void courtHours() {
    // The fetched variable takes the name of the helper court() and hides it in this function.
    QFETCH(CourtOut, court);
    QFETCH(QTime, start);
    QFETCH(int, minutes);
    QTEST(isWithinCourtHours(start, minutes, court), "within");
  }

  void placementTexts() {
    QCOMPARE(courtHoursRefusal(court("09:00", "22:00"), false),
             QStringLiteral("El horario está fuera del rango operativo (09:00–22:00)"));
    QCOMPARE(courtHoursRefusal(court("09:00", "22:00", "Central"), true),
             QStringLiteral("El horario está fuera del rango operativo de Central (09:00–22:00)"));
    // The end wraps past midnight, as it is a time for display. It is not fit for comparing with a
    // closing time.
    QCOMPARE(slotEndTime(QTime(23, 0), 90), QTime(0, 30));
    QCOMPARE(slotEndTime(QTime(20, 30), 90), QTime(22, 0));
    // Steps stop at the limits instead of wrapping: starts stay between 00:00 and 23:00, and
    // durations between 15 and 240 minutes.
    QCOMPARE(steppedStart(QTime(0, 0), -15), QTime(0, 0));
    QCOMPARE(steppedStart(QTime(23, 0), 15), QTime(23, 0));
    QCOMPARE(steppedStart(QTime(10, 0), 15), QTime(10, 15));
    QCOMPARE(steppedDuration(15, -15), 15);
    QCOMPARE(steppedDuration(240, 15), 240);
    QCOMPARE(steppedDuration(90, 15), 105);
    // A slot whose end equals its start has no usable duration, so editing begins from 90 minutes.
    QCOMPARE(editedDurationMinutes(placed(QStringLiteral("c1"), at(10), at(10))), 90);
    QCOMPARE(editedDurationMinutes(placed(QStringLiteral("c1"), at(10), at(11))), 60);
  }

  void hourRange_data() {
    QTest::addColumn<QList<CourtOut>>("courts");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    // The end is exclusive and one hour past the closing hour: 23 + 1 = 24. With several courts
    // the earliest opening and the latest closing count, so 07:00 and 22:00 give 7 to 23. A
    // midnight closing is already 24 and gets no extra hour.
    QTest::newRow("08:00 to 23:00") << QList<CourtOut>{court("08:00", "23:00")} << 8 << 24;
    QTest::newRow("two courts") << QList<CourtOut>{court("09:30", "22:00"), court("07:00", "21:30")}
                                << 7 << 23;
    QTest::newRow("unreadable") << QList<CourtOut>{court("x", "y")} << 8 << 24;
    QTest::newRow("closing at midnight") << QList<CourtOut>{court("10:00", "00:00")} << 10 << 24;
    // Without courts the range is 0 to 0, the one case here where isEmpty() holds.
    QTest::newRow("no courts") << QList<CourtOut>{} << 0 << 0;
  }
  void hourRange() {
    QFETCH(QList<CourtOut>, courts);
    const AgendaHourRange range = agendaHourRange(courts);
    QTEST(range.start, "start");
    QTEST(range.end, "end");
    QCOMPARE(range.isEmpty(), courts.isEmpty());
  }

  void gridGeometry() {
    using namespace tournament_grid;
    // An hour is 80 high, so 50 is 37.5 minutes, exactly halfway between two quarters, and goes up
    // to 8:45. Cutting it to 37 minutes first would give 8:30.
    QCOMPARE(timeAtY(8, 50), QTime(8, 45));
    QCOMPARE(timeAtY(8, 0), QTime(8, 0));
    // The lowest row of a grid that ends at 24 rounds to 24:00, held at the day's last hour.
    QCOMPARE(timeAtY(8, 16 * 80 - 5), QTime(23, 0));
    QCOMPARE(yForTime(QTime(9, 30), 8), 120.0);

    // Sixteen hours, from 8 to 24, at 80 each: 1280.
    const double grid = 16 * 80;
    // The top is two hours below 8:00, or 160. Twenty minutes would be under 27 high, so the block
    // is held at its least height of 28.
    QCOMPARE(blockSpan(placed(QStringLiteral("c1"), at(10), at(10, 20)), 8, grid), (Span{160, 28}));
    QCOMPARE(blockSpan(placed(QStringLiteral("c1"), at(10), at(11, 30)), 8, grid),
             (Span{160, 120}));
    // Past midnight the block reaches the end of the day rather than shrinking to a stub.
    QCOMPARE(blockSpan(placed(QStringLiteral("c1"), at(23), at(0, 30, 15)), 8, grid),
             (Span{1200, 120}));
    QCOMPARE(blockTimesText(placed(QStringLiteral("c1"), at(19), at(20, 30))),
             QStringLiteral("19:00 – 20:30"));

    const Ghost late{QStringLiteral("c1"), QDate(2026, 3, 14), QTime(23, 0), 90};
    // The ghost is cut at the bottom of the grid: from 1200 only 80 is left, where the placed
    // block above keeps the 120 of its 90 minutes.
    QCOMPARE(ghostSpan(late, 8, grid), (Span{1200, 80}));
    QCOMPARE(late.endTime(), QTime(0, 30));
    const Ghost last{QStringLiteral("c1"), QDate(2026, 3, 14), QTime(23, 50), 90};
    // 23:50 lies at about 1267, leaving some 13 for the ghost. That is under its least height of
    // 20, so it is moved up to end at the grid's edge.
    QCOMPARE(ghostSpan(last, 8, grid), (Span{grid - 20, 20}));
    QCOMPARE(QColor::fromRgba(agendaCourtColor(8)), QColor::fromRgba(0xFF1B7A3D));
    QCOMPARE(QColor::fromRgba(agendaCourtColor(4)), QColor::fromRgba(0xFFF5A300));
  }

  void progress() {
    using namespace tournament_grid;
    const QList<MatchSlot> expected{{QStringLiteral("Semi-1"), 0, QStringLiteral("po:Semi"), {}},
                                    {QStringLiteral("Semi-2"), 0, QStringLiteral("po:Semi"), {}},
                                    {QStringLiteral("Final"), 1, QStringLiteral("po:Final"), {}}};
    const AgendaProgress none = agendaProgress({}, {});
    QCOMPARE(none.total, 0);
    // With nothing expected, placed equals total at zero, yet the agenda must not count as
    // complete. The fraction is 0 rather than the result of dividing by zero.
    QVERIFY(!none.isComplete());
    QCOMPARE(none.fraction(), 0.0);
    const AgendaProgress partly = agendaProgress(
        expected, {placed(QStringLiteral("c1"), at(10), at(11), QStringLiteral("Semi-1")),
                   placed(QStringLiteral("c1"), at(12), at(13), std::nullopt)});
    // Only the slot whose label matches an expected match counts. The one without a label sets
    // hasOrphans, and the next match is the first in the expected order that is not placed.
    QCOMPARE(partly.placed, 1);
    QCOMPARE(partly.nextMatch->label, QStringLiteral("Semi-2"));
    QVERIFY(partly.hasOrphans);
    const AgendaProgress all = agendaProgress(
        expected, {placed(QStringLiteral("c1"), at(10), at(11), QStringLiteral("Semi-1")),
                   placed(QStringLiteral("c1"), at(12), at(13), QStringLiteral("Semi-2")),
                   placed(QStringLiteral("c1"), at(14), at(15), QStringLiteral("Final"))});
    QVERIFY(all.isComplete());
    QVERIFY(!all.hasPending());
    QVERIFY(!all.hasOrphans);

    QVERIFY(!canShowEarlierDays(0));
    QVERIFY(canShowEarlierDays(1));
    // The arguments work as first day shown, number of days and days visible. Starting at 0 with 3
    // of 5 visible leaves later days; starting at 2 reaches the fifth, and 2 days fit whole in a
    // view of 3.
    QVERIFY(canShowLaterDays(0, 5, 3));
    QVERIFY(!canShowLaterDays(2, 5, 3));
    QVERIFY(!canShowLaterDays(0, 2, 3));
  }
};

// The cases need no window, so an application without a GUI is enough. The moc file included below
// is required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestAgendaArithmetic)
#include "test_agenda_arithmetic.moc"
