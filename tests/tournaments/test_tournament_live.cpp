/*
 * Feeds hand-built records and an explicit "now" to isTournamentLive, isMatchOngoing and
 * isMatchUpcoming, so that no result hangs on the machine's clock. Two small builders fill in just
 * the status and the dates. Each _data table pairs such a record with the expected answer, and the
 * test of the same name runs once per row. Many rows sit right on a limit or a minute away from
 * it, which fixes whether that limit belongs to the window.
 */
#include "models/tournament_live.h"
#include "support/test_waits.h"

#include <QTimeZone>

#include <optional>

// Whether a tournament is running and its matches are in play or to come, at a given "now".

namespace {

using OptTime = std::optional<QDateTime>;

// Every time below is an instant of one fixed day, 2025-03-10, in Buenos Aires (UTC-3).
QDateTime at(int day, int hour, int minute = 0) {
  // The offset is fixed at -10800 seconds, so these instants do not move with the machine's zone
  // or with daylight saving.
  return QDateTime(QDate(2025, 3, day), QTime(hour, minute), QTimeZone(-3 * 3600));
}

TournamentOut tournament(const QString &status, OptTime start, OptTime end) {
  TournamentOut t;
  t.status = status;
  t.startsAt = start;
  t.endsAt = end;
  return t;
}

TournamentMatchOut match(std::optional<QString> status, OptTime start, OptTime end) {
  TournamentMatchOut m;
  m.status = status;
  m.startsAt = start;
  m.endsAt = end;
  return m;
}

} // namespace

// Lets the records serve as column types in the tables; the macro has to stand at file scope,
// outside any namespace.
Q_DECLARE_METATYPE(TournamentOut)
Q_DECLARE_METATYPE(TournamentMatchOut)

class TestTournamentLive : public QObject {
  Q_OBJECT
private slots:
  void tournamentLive_data();
  void tournamentLive();
  void matchState_data();
  void matchState();
  void comparesInstantsAcrossZones();
};

void TestTournamentLive::tournamentLive_data() {
  QTest::addColumn<TournamentOut>("tournament");
  QTest::addColumn<QDateTime>("now");
  QTest::addColumn<bool>("live");

  const OptTime none;
  QTest::newRow("running without dates")
      << tournament("in_progress", none, none) << at(10, 3) << true;
  // A running tournament counts from 12 hours before its start, limit included: a start on the
  // 11th at 10:00 opens the window on the 10th at 22:00.
  QTest::newRow("running, starts tomorrow 10:00, now 22:00")
      << tournament("in_progress", at(11, 10), at(11, 20)) << at(10, 22) << true;
  QTest::newRow("running, starts tomorrow 10:00, now 21:59")
      << tournament("in_progress", at(11, 10), at(11, 20)) << at(10, 21, 59) << false;
  QTest::newRow("running, ended yesterday 20:00, now 07:59")
      << tournament("in_progress", at(8, 10), at(9, 20)) << at(10, 7, 59) << true;
  // The margin after the end is 12 hours too, but its limit is excluded: an end on the 9th at
  // 20:00 closes the window on the 10th at 08:00.
  QTest::newRow("running, ended yesterday 20:00, now 08:00")
      << tournament("in_progress", at(8, 10), at(9, 20)) << at(10, 8) << false;
  // With no start, the end stands in for it: 20:00 less 12 hours gives 08:00.
  QTest::newRow("running, end only, 12 h before")
      << tournament("in_progress", none, at(10, 20)) << at(10, 8) << true;
  QTest::newRow("running, end only, before the window")
      << tournament("in_progress", none, at(10, 20)) << at(10, 7, 59) << false;
  QTest::newRow("running, end only, 12 h after")
      << tournament("in_progress", none, at(10, 20)) << at(11, 8) << false;
  QTest::newRow("running, start only, 59 h after")
      << tournament("in_progress", at(10, 0), none) << at(12, 11) << true;
  // With no end, 48 hours from the start are assumed, plus the 12-hour margin: 60 hours after
  // midnight on the 10th is noon on the 12th.
  QTest::newRow("running, start only, 60 h after")
      << tournament("in_progress", at(10, 0), none) << at(12, 12) << false;
  // Outside "in_progress" there is no margin, and the instant of the start does not count yet.
  QTest::newRow("open, starts exactly now")
      << tournament("open", at(10, 9), none) << at(10, 9) << false;
  QTest::newRow("scheduled, started 47 h ago")
      << tournament("scheduled", at(8, 11), none) << at(10, 10) << true;
  QTest::newRow("scheduled, started 48 h ago")
      << tournament("scheduled", at(8, 10), none) << at(10, 10) << false;
  QTest::newRow("open, between its dates")
      << tournament("open", at(10, 9), at(10, 21)) << at(10, 12) << true;
  QTest::newRow("open, end passed: no margin")
      << tournament("open", at(10, 9), at(10, 11)) << at(10, 12) << false;
  QTest::newRow("open without start")
      << tournament("open", none, at(10, 21)) << at(10, 12) << false;
  QTest::newRow("finished, inside its dates")
      << tournament("finished", at(10, 9), at(10, 21)) << at(10, 12) << false;
  QTest::newRow("draft without dates") << tournament("draft", none, none) << at(10, 12) << false;
  QTest::newRow("cancelled, inside its dates")
      << tournament("cancelled", at(10, 9), at(10, 21)) << at(10, 12) << false;
}

void TestTournamentLive::tournamentLive() {
  // The fetched local hides the builder of the same name for the rest of the function.
  QFETCH(TournamentOut, tournament);
  QFETCH(QDateTime, now);
  QFETCH(bool, live);
  QCOMPARE(isTournamentLive(tournament, now), live);
}

void TestTournamentLive::matchState_data() {
  QTest::addColumn<TournamentMatchOut>("match");
  QTest::addColumn<bool>("ongoing");
  QTest::addColumn<bool>("upcoming");

  const OptTime none;
  const QString inProgress = QStringLiteral("in_progress");
  // Now is 12:00 throughout.
  TournamentMatchOut withWinner = match(inProgress, none, none);
  withWinner.winnerPairId = QStringLiteral("p1");
  TournamentMatchOut withSets = match(std::nullopt, at(10, 11), at(10, 13));
  withSets.sets = QList<SetScore>{SetScore{6, 3}};
  TournamentMatchOut emptySets = match(std::nullopt, at(10, 11), at(10, 13));
  emptySets.sets = QList<SetScore>{};

  QTest::newRow("in progress, whatever its times")
      << match(inProgress, at(10, 8), at(10, 9)) << true << false;
  QTest::newRow("in progress with a winner") << withWinner << false << false;
  QTest::newRow("no status, between start and end")
      << match(std::nullopt, at(10, 11), at(10, 13)) << true << false;
  QTest::newRow("no status, once a set is stored") << withSets << false << false;
  QTest::newRow("an empty list of sets is no result") << emptySets << true << false;
  // Without a status, being in play needs both start and end, and a start already passed rules out
  // upcoming, so neither holds.
  QTest::newRow("start passed, no end") << match(std::nullopt, at(10, 11), none) << false << false;
  QTest::newRow("no start at all") << match(std::nullopt, none, none) << false << true;
  QTest::newRow("start exactly now")
      << match(std::nullopt, at(10, 12), at(10, 13)) << true << false;
  // The start is included and the end is not: at 12:00 a match from 11:00 to 12:00 is over, one
  // from 12:00 to 13:00 is on.
  QTest::newRow("end exactly now") << match(std::nullopt, at(10, 11), at(10, 12)) << false << false;
  QTest::newRow("starts later") << match(QStringLiteral("scheduled"), at(10, 14), at(10, 15))
                                << false << true;
  QTest::newRow("starts later, no end") << match(std::nullopt, at(10, 14), none) << false << true;
  // Here the status overrules the times: this start is still to come, and the next row lies
  // between its start and end, yet both answers are no.
  QTest::newRow("cancelled") << match(QStringLiteral("cancelled"), at(10, 14), at(10, 15)) << false
                             << false;
  QTest::newRow("confirmed") << match(QStringLiteral("confirmed"), at(10, 11), at(10, 13)) << false
                             << false;
}

void TestTournamentLive::matchState() {
  QFETCH(TournamentMatchOut, match);
  QFETCH(bool, ongoing);
  QFETCH(bool, upcoming);
  // Both questions get the same record and instant; no row expects yes to both.
  QCOMPARE(isMatchOngoing(match, at(10, 12)), ongoing);
  QCOMPARE(isMatchUpcoming(match, at(10, 12)), upcoming);
}

void TestTournamentLive::comparesInstantsAcrossZones() {
  // 15:00 UTC is 12:00 in Buenos Aires: the match in play there is in play here.
  const QDateTime nowUtc = at(10, 12).toUTC();
  // By clock face 15:00 would lie past the 13:00 end, so the match is found in play only if
  // instants are compared.
  QVERIFY(isMatchOngoing(match(std::nullopt, at(10, 11), at(10, 13)), nowUtc));
  QVERIFY(!isTournamentLive(tournament("open", at(10, 9), at(10, 11)), nowUtc));
}

QTEST_GUILESS_MAIN(TestTournamentLive)
#include "test_tournament_live.moc"
