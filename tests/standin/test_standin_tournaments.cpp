#include "core/http/build_http_client.h"
#include "core/http/request_failure.h"
#include "repositories/tournaments_repository.h"
#include "support/standin_fixture.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <algorithm>

// The panel's own repository against the stand-in: what a person clicking through the
// tournament screens relies on.

namespace {

const QString club = QStringLiteral("club-demo");
// These tournaments start in different states, and the tests rely on it: groupsCup has no draw
// yet, league already has results, and cup already has its bracket.
const QString groupsCup = QStringLiteral("club-demo-tournament-1");
const QString league = QStringLiteral("club-demo-tournament-2");
const QString cup = QStringLiteral("club-demo-tournament-4");
const QString superN = QStringLiteral("club-demo-tournament-5");

// The result refers into the list passed in, so that list must be a variable that outlives it, not
// a temporary.
const TournamentMatchOut &byLabel(const QList<TournamentMatchOut> &matches, const QString &label) {
  const auto found = std::find_if(matches.begin(), matches.end(), [&](const TournamentMatchOut &m) {
    return m.roundLabel == label;
  });
  // Ends the whole program, since a QVERIFY cannot return from a function that gives a value, and
  // end() must not be read.
  if (found == matches.end())
    qFatal("no match %s", qPrintable(label));
  return *found;
}

// The pair must be in this group's table, and the group must outlive the row returned. Callers
// take the pair from a match of the same group.
const GroupStandingRowOut &rowOf(const GroupOut &group, const QString &pairId) {
  return *std::find_if(group.standings.begin(), group.standings.end(),
                       [&](const GroupStandingRowOut &row) { return row.pairId == pairId; });
}

// A call that does not throw counts as 200 whatever its success code; a failure without an HTTP
// status counts as 0.
int statusOf(const std::function<void()> &call) {
  try {
    call();
  } catch (const RequestFailure &failure) {
    return failure.statusCode().value_or(0);
  }
  return 200;
}

} // namespace

class TestStandinTournaments : public QObject {
  Q_OBJECT

  std::unique_ptr<StandinFixture> fixture_;
  std::unique_ptr<TournamentsRepository> repository_;

  // Valid only between init() and cleanup().
  const TournamentsRepository &r() const { return *repository_; }

private slots:
  void init() {
    fixture_ = std::make_unique<StandinFixture>();
    // The address and the token both come from the fixture, so it has to be made first.
    repository_ = std::make_unique<TournamentsRepository>(
        buildHttpClient(fixture_->client.rootUrl() + "/api", fixture_->demoToken()));
  }
  void cleanup() {
    // Released before the fixture, so the repository never outlives the server it calls.
    repository_.reset();
    fixture_.reset();
  }

  void demoHasOneTournamentOfEachKind() {
    QStringList kinds;
    for (const TournamentOut &t : runTask(r().listTournaments(club)))
      kinds.append(t.kind);
    // Sorted so that the check does not depend on the order in which tournaments are listed.
    kinds.sort();
    QCOMPARE(kinds, (QStringList{"americano", "groups_playoff", "league", "single_elimination",
                                 "super_n"}));
    QCOMPARE(runTask(r().listRegistrations(club, groupsCup)).size(), 16);
  }

  // Sixteen pairs in groups of four: four groups, each playing every pair once.
  void drawingSixteenPairsMakesFourGroups() {
    const QList<TournamentMatchOut> matches = runTask(r().scheduleTournament(club, groupsCup));
    // Four pairs meeting once each make 4 x 3 / 2 = 6 matches, and there are four groups.
    QCOMPARE(matches.size(), 4 * 6);
    const GroupsOut groups = runTask(r().getGroups(club, groupsCup));
    QCOMPARE(groups.groups.size(), 4);
    // Gathers the pairs of all groups. Four tables of four give 16 different ids only if no pair
    // sits in two groups.
    QSet<QString> pairs;
    for (const GroupOut &group : groups.groups) {
      QCOMPARE(group.standings.size(), 4);
      QCOMPARE(group.windowIds.size(), 1);
      for (const GroupStandingRowOut &row : group.standings)
        pairs.insert(*row.pairId);
      const auto ofGroup = std::count_if(matches.begin(), matches.end(),
                                         [&](const auto &m) { return m.group == group.name; });
      QCOMPARE(ofGroup, 6);
    }
    QCOMPARE(pairs.size(), 16);
    QVERIFY(groups.warnings.isEmpty());
    // The demo's labelled slot now holds its match; an unlabelled one holds none.
    const TournamentMatchOut &first = byLabel(matches, "GA-F1-P1");
    QVERIFY(first.slotId && first.startsAt && first.courtName);
    QVERIFY(!byLabel(matches, "GA-F2-P1").slotId);
    // A second draw is refused while the first one stands; rescheduleTakesTheDrawBack shows how it
    // is taken back.
    QCOMPARE(statusOf([&] { runTask(r().scheduleTournament(club, groupsCup)); }), 409);
  }

  void resultsMoveTheGroupTable() {
    const QList<TournamentMatchOut> matches = runTask(r().scheduleTournament(club, groupsCup));
    const TournamentMatchOut &match = byLabel(matches, "GA-F1-P1");
    // Each set gives pair A's games first: 6-3, 4-6, 6-2 is two sets to one for pair A, which
    // explains the winner and the set counts below.
    const QJsonObject answer = runTask(r().reportTournamentMatchResult(
        club, groupsCup, match.id, {.sets = {{6, 3}, {4, 6}, {6, 2}}}));
    QCOMPARE(answer.value("winner_pair_id").toString(), *match.pairAId);

    // The first group in the answer is the one whose matches are labelled GA.
    const GroupOut a = runTask(r().getGroups(club, groupsCup)).groups.at(0);
    const GroupStandingRowOut &winner = rowOf(a, *match.pairAId);
    const GroupStandingRowOut &loser = rowOf(a, *match.pairBId);
    // This tournament gives 3 points for a win and 1 for a loss.
    QCOMPARE(winner.points, 3);
    QCOMPARE(winner.wins, 1);
    QCOMPARE(winner.setsWon, 2);
    QCOMPARE(winner.setsLost, 1);
    QCOMPARE(winner.position, 1);
    QCOMPARE(loser.points, 1);
    QCOMPARE(loser.played, 1);
    // The rows come in table order, so the winner must also be first in the list, not just carry
    // position 1.
    QCOMPARE(a.standings.at(0).pairId, match.pairAId);
    QVERIFY(!winner.qualified); // the group has not finished

    // Read again, because matches still holds the state from before the result.
    const auto played = runTask(r().listMatches(club, groupsCup));
    QVERIFY(byLabel(played, "GA-F1-P1").hasResult());
    QCOMPARE(
        statusOf([&] {
          // At 6-6 the set has no winner, so the result is refused as invalid with 422.
          runTask(r().reportTournamentMatchResult(club, groupsCup, match.id, {.sets = {{6, 6}}}));
        }),
        422);
  }

  void finishedGroupsGiveThePlayoff() {
    runTask(r().scheduleTournament(club, groupsCup));
    // Refused because the groups have been drawn but have no results yet.
    QCOMPARE(statusOf([&] { runTask(r().generatePlayoff(club, groupsCup)); }), 409);
    // Pair A wins each match by two sets to none, so all the groups finish.
    for (const TournamentMatchOut &match : runTask(r().listMatches(club, groupsCup)))
      runTask(
          r().reportTournamentMatchResult(club, groupsCup, match.id, {.sets = {{6, 1}, {6, 2}}}));
    // The loop binds to a member of a temporary, which keeps the whole answer alive until the loop
    // ends.
    for (const GroupOut &group : runTask(r().getGroups(club, groupsCup)).groups) {
      // Rows count from 0, so the second pair goes through and the third does not. Two from each
      // of four groups make the eight pairs of the quarterfinals.
      QVERIFY(group.standings.at(1).qualified);
      QVERIFY(!group.standings.at(2).qualified);
    }
    const QList<TournamentMatchOut> playoff = runTask(r().generatePlayoff(club, groupsCup));
    QStringList labels;
    for (const TournamentMatchOut &match : playoff)
      labels.append(*match.roundLabel);
    // Four quarterfinals, two semifinals, the final and the match for third place, in that order.
    QCOMPARE(labels, (QStringList{"PO-4tos-1", "PO-4tos-2", "PO-4tos-3", "PO-4tos-4", "PO-Semi-1",
                                  "PO-Semi-2", "PO-Final", "PO-3P"}));
    // Groups play three matchdays, so the playoff starts at round 4.
    QCOMPARE(playoff.first().round, 4);
    const BracketOut bracket = runTask(r().getBracket(club, groupsCup));
    // Quarterfinals, semifinals and final; the third-place match does not count as a round.
    QCOMPARE(bracket.totalRounds, 3);
    QCOMPARE(bracket.takenPairNumbers().size(), 8);
  }

  // Six pairs in a draw of eight: the two first seeds skip the first round.
  void theBracketShowsByesAndNumbers() {
    const BracketOut bracket = runTask(r().getBracket(club, cup));
    QCOMPARE(bracket.totalRounds, 3);
    QCOMPARE(bracket.rounds.size(), 3);
    // A draw of eight has four first-round matches, even though two of them are byes here.
    QCOMPARE(bracket.rounds.at(0).size(), 4);
    // Rounds count from 1, but the order of matches inside a round counts from 0.
    QCOMPARE(bracket.rounds.at(0).at(0).round, 1);
    QCOMPARE(bracket.rounds.at(0).at(0).matchOrder, 0);
    QVERIFY(bracket.rounds.at(0).at(0).isBye);
    QVERIFY(bracket.rounds.at(0).at(1).isBye);
    QVERIFY(!bracket.rounds.at(0).at(2).isBye);
    // With pairs 1 and 2 on byes, pairs 3 to 6 play the first round, and the highest of these
    // numbers meets the lowest.
    QCOMPARE(bracket.rounds.at(0).at(2).pairANumber, 3);
    QCOMPARE(bracket.rounds.at(0).at(2).pairBNumber, 6);
    // The two byes meet in a semifinal; the demo's first played match sent its winner on to
    // the other one.
    QVERIFY(bracket.rounds.at(1).at(0).pairAId && bracket.rounds.at(1).at(0).pairBId);
    QVERIFY(bracket.rounds.at(1).at(1).pairAId && !bracket.rounds.at(1).at(1).pairBId);
    QVERIFY(bracket.thirdPlace);
    QList<int> taken = bracket.takenPairNumbers();
    // Sorted because the order in which the bracket gives the numbers is not what is checked.
    std::sort(taken.begin(), taken.end());
    QCOMPARE(taken, (QList<int>{1, 2, 3, 4, 5, 6}));
  }

  void slotsRefuseAnOverlapOnACourt() {
    const QDateTime from = QDateTime::currentDateTimeUtc().addDays(30);
    const SlotWindowInput window{.windowStartsAt = from,
                                 .windowEndsAt = from.addSecs(3 * 3600),
                                 .matchDurationMinutes = 90,
                                 .courtIds = {"club-demo-court-3"}};
    // Three hours hold two matches of 90 minutes.
    QCOMPARE(runTask(r().generateSlotsV2(club, groupsCup, window)).size(), 2);
    // The same court and hours again: no room, an empty answer.
    QVERIFY(runTask(r().generateSlotsV2(club, league, window)).isEmpty());
    SlotWindowInput shifted = window;
    // The new window runs from 1.5 to 6 hours after from, which is room for three slots. The one
    // from 1.5 to 3 hours collides with the second slot made above, so two remain and the first
    // starts at hour 3.
    shifted.windowStartsAt = from.addSecs(90 * 60);
    shifted.windowEndsAt = from.addSecs(6 * 3600);
    const auto later = runTask(r().generateSlotsV2(club, groupsCup, shifted));
    QCOMPARE(later.size(), 2);
    // The first of these hours is taken; the rest of the window is free.
    QCOMPARE(later.at(0).startsAt, from.addSecs(3 * 3600));
    const TournamentSlotOut labelled =
        runTask(r().assignSlotLabel(club, groupsCup, later.at(0).id, "PO-Final"));
    QCOMPARE(labelled.tournamentRoundLabel, QStringLiteral("PO-Final"));
    // The answer is the slot as it now stands, so the label must be gone from it.
    QVERIFY(!runTask(r().unassignSlotLabel(club, groupsCup, later.at(0).id)).tournamentRoundLabel);
    QCOMPARE(statusOf([&] {
               // 5400 seconds is 90 minutes, so the move lands exactly on the first slot of the
               // first window, which is still there.
               runTask(r().rescheduleSlot(club, groupsCup, later.at(0).id,
                                          {.startsAt = from, .endsAt = from.addSecs(5400)}));
             }),
             409);
  }

  void rescheduleTakesTheDrawBack() {
    runTask(r().scheduleTournament(club, groupsCup));
    const QJsonObject counts = runTask(r().reschedule(club, groupsCup));
    // The 24 are the matches of four groups with six each. Two slots had been given to matches and
    // become free again.
    QCOMPARE(counts.value("removed_matches").toInt(), 24);
    QCOMPARE(counts.value("freed_slots").toInt(), 2);
    QVERIFY(runTask(r().listMatches(club, groupsCup)).isEmpty());
    // Drawing again succeeds because the old matches are gone; otherwise it would answer 409.
    QCOMPARE(runTask(r().scheduleTournament(club, groupsCup)).size(), 24);
  }

  // The panel sends null for what it does not change.
  void nullInAnUpdateLeavesTheValue() {
    // Relies on groupsCup being the first tournament listed, since the whole value is compared
    // with the updated one below.
    const TournamentOut before = runTask(r().listTournaments(club)).at(0);
    const TournamentOut after = runTask(r().updateTournament(
        club, groupsCup, {.name = QString("Apertura 2026"), .status = QString("open")}));
    QCOMPARE(after.name, QStringLiteral("Apertura 2026"));
    // Only the name is changed in the expected value. Comparing the whole tournament catches any
    // field that a null has wiped, and shows that its status was already open.
    TournamentOut expected = before;
    expected.name = after.name;
    QCOMPARE(after, expected);
  }

  void theStoryImageIsServedBack() {
    QVERIFY(runTask(r().getStory(club, league)) == std::nullopt);
    // The eight bytes of a PNG signature and 300 filler bytes. They include a byte above 0x7f and
    // line endings, so handling the upload as text would change them and the comparison below
    // would fail.
    const QByteArray image = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(300, '\x7f');
    const TournamentStoryOut story = runTask(
        r().uploadStory(club, league, image,
                        {.audienceMode = QString("custom"), .audienceGender = QString("all")}));
    QVERIFY(!story.isAutoAudience());
    // imageUrl is a full address while send() takes a path, so the root is cut off the front.
    QCOMPARE(
        fixture_->client.send("GET", story.imageUrl.mid(fixture_->client.rootUrl().size())).body,
        image);
    const TournamentStoryOut ranged = runTask(
        r().updateStoryOptions(club, league, {.audienceMinCategory = 3, .audienceMaxCategory = 5}));
    QCOMPARE(ranged.audienceMaxCategory, 5);
    // Removing the range has a flag of its own, and both ends must come back empty.
    const TournamentStoryOut cleared =
        runTask(r().updateStoryOptions(club, league, {.clearCategoryRange = true}));
    QVERIFY(!cleared.audienceMinCategory && !cleared.audienceMaxCategory);
    // The same id as after the upload: changing the options edits the story and does not make a
    // new one.
    QCOMPARE(runTask(r().getStory(club, league))->id, story.id);
    runTask(r().deleteStory(club, league));
    QVERIFY(!runTask(r().getStory(club, league)));
  }

  void deskRegistrationAndAnnouncements() {
    const TournamentRegistrationOut made = runTask(r().adminRegister(
        club, superN, {.paymentMethod = "cash", .holderExternalName = QString(" Ana ")}));
    // The name was sent with a space on each side and comes back trimmed.
    QCOMPARE(made.holderLabel, QStringLiteral("Ana"));
    QCOMPARE(
        statusOf([&] {
          runTask(r().adminRegister(
              club, league,
              {.paymentMethod = "cash", .holderExternalName = QString("Luz"), .pairNumber = 1}));
        }),
        409);
    // Cancelling keeps the registration and answers with it in its new status.
    QCOMPARE(runTask(r().cancelRegistration(club, superN, made.id)).status,
             QStringLiteral("cancelled"));

    const TournamentAnnouncement posted =
        runTask(r().createAnnouncement(club, cup, "Se juega con pelotas nuevas"));
    QCOMPARE(runTask(r().listAnnouncements(club, cup)).at(0), posted);
    runTask(r().deleteAnnouncement(club, cup, posted.id));
    QVERIFY(runTask(r().listAnnouncements(club, cup)).isEmpty());
  }

  void tablesOfTheLeagueAndTheAmericano() {
    const LeagueStandingsOut table = runTask(r().getLeagueStandings(club, league));
    QCOMPARE(table.rows.size(), 6);
    QCOMPARE(table.rows.at(0).points, 2);
    // Pairs that have not played yet are still in the table, here two of the six.
    QCOMPARE(std::count_if(table.rows.begin(), table.rows.end(),
                           [](const GroupStandingRowOut &row) { return row.played == 0; }),
             2);
    const AmericanoStandingsOut americano =
        runTask(r().getAmericanoStandings(club, "club-demo-tournament-3"));
    QCOMPARE(americano.rows.size(), 8);
    QCOMPARE(americano.rows.at(0).points, 6);
    // Placements are written by pair id and read back through listStandings, not through
    // getLeagueStandings, which gives the points table.
    const auto placements =
        runTask(r().upsertStandings(club, league, {{"club-demo-tournament-2-pair-1", 1}}));
    QCOMPARE(placements.at(0).placement, 1);
    QCOMPARE(runTask(r().listStandings(club, league)), placements);
  }

  void candidatesCountThePlayers() {
    // The two categories and the gender narrow the match together; both ends of the range count,
    // since the pairs of 6 are included.
    const TournamentCandidatesResponse answer =
        runTask(r().getCandidates(club, {.categoryMin = 4,
                                         .categoryMax = 6,
                                         .gender = QString("femenino"),
                                         .startDate = QDateTime::currentDateTimeUtc(),
                                         .endDate = QDateTime::currentDateTimeUtc().addDays(2)}));
    // Lucía (5), Sofía (6) and Valentina (6) in the directory.
    QCOMPARE(answer.matching, 3);
    // The count by gender is not narrowed by the gender asked for: the search is for femenino, yet
    // masculino still reports 3.
    QCOMPARE(answer.byGender.value("masculino"), 3);
    QVERIFY(!answer.recommendations.isEmpty());
  }
};

// The repository needs an application object for its requests but no windows, so the main function
// made here has no GUI.
QTEST_GUILESS_MAIN(TestStandinTournaments)
#include "test_standin_tournaments.moc"
