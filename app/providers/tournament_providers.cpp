/*
 * Builds the tournaments repository and derives the reads of the tournament pages from it: one
 * list per club, and families that add a tournament id or a candidates query to the club. The
 * methods are handed to the club-scoped helpers as they are, except the one for groups, whose "not
 * found" answer is first turned into none.
 */
#include "providers/tournament_providers.h"

#include "core/errors/service_answer.h"
#include "providers/club_scoped.h"
#include "providers/http_client_providers.h"

#include <exception>

const Provider<std::shared_ptr<TournamentsRepository>> tournamentsRepositoryProvider([](Ref &ref) {
  return std::make_shared<TournamentsRepository>(ref.watch(authedHttpClientProvider));
});

const FutureProvider<QList<TournamentOut>> tournamentsListProvider =
    clubScopedProvider(tournamentsRepositoryProvider, &TournamentsRepository::listTournaments);

// The family's key becomes the method's second argument, after the club id, so a method used this
// way must take them in that order.
const FutureProviderFamily<QList<TournamentMatchOut>, QString> tournamentMatchesProvider =
    clubScopedFamily<QString>(tournamentsRepositoryProvider, &TournamentsRepository::listMatches);

const FutureProviderFamily<QList<TournamentSlotOut>, QString> tournamentSlotsProvider =
    clubScopedFamily<QString>(tournamentsRepositoryProvider, &TournamentsRepository::listSlots);

const FutureProviderFamily<QList<TournamentRegistrationOut>, QString>
    tournamentRegistrationsProvider = clubScopedFamily<QString>(
        tournamentsRepositoryProvider, &TournamentsRepository::listRegistrations);

namespace {

// The service answers "not found" for the groups of a tournament not drawn yet: there is
// nothing to show yet, which is no failure.
QCoro::Task<std::optional<GroupsOut>> groupsOrNone(QCoro::Task<GroupsOut> read) {
  // Holds the exception beyond the handler, so that its status can be examined after the try block
  // has ended.
  std::exception_ptr failure;
  try {
    // The read was taken by value and so lives in this coroutine's frame until it has answered.
    GroupsOut groups = co_await std::move(read);
    co_return groups;
  } catch (...) {
    failure = std::current_exception();
  }
  // Only a 404 becomes none; any other failure goes on to the provider as the exception it was.
  if (serviceStatus(failure) == 404) {
    co_return std::nullopt;
  }
  std::rethrow_exception(failure);
}

} // namespace

// The wrapper sits inside the lambda, so the provider sees a 404 as a loaded value of none and not
// as an error.
const FutureProviderFamily<std::optional<GroupsOut>, QString> tournamentGroupsProvider =
    clubScopedFamily<QString>(tournamentsRepositoryProvider,
                              [](const TournamentsRepository &repository, const QString &clubId,
                                 const QString &tournamentId) {
                                return groupsOrNone(repository.getGroups(clubId, tournamentId));
                              });

// Passed without groupsOrNone: nothing here turns a 404 on the bracket into none.
const FutureProviderFamily<std::optional<BracketOut>, QString> tournamentBracketProvider =
    clubScopedFamily<QString>(tournamentsRepositoryProvider, &TournamentsRepository::getBracket);

const FutureProviderFamily<std::optional<LeagueStandingsOut>, QString>
    tournamentLeagueStandingsProvider = clubScopedFamily<QString>(
        tournamentsRepositoryProvider, &TournamentsRepository::getLeagueStandings);

const FutureProviderFamily<std::optional<AmericanoStandingsOut>, QString>
    tournamentAmericanoStandingsProvider = clubScopedFamily<QString>(
        tournamentsRepositoryProvider, &TournamentsRepository::getAmericanoStandings);

const FutureProviderFamily<QList<TournamentStandingOut>, QString>
    tournamentManualStandingsProvider = clubScopedFamily<QString>(
        tournamentsRepositoryProvider, &TournamentsRepository::listStandings);

const FutureProviderFamily<QList<TournamentAnnouncement>, QString> tournamentAnnouncementsProvider =
    clubScopedFamily<QString>(tournamentsRepositoryProvider,
                              &TournamentsRepository::listAnnouncements);

const FutureProviderFamily<std::optional<TournamentStoryOut>, QString> tournamentStoryProvider =
    clubScopedFamily<QString>(tournamentsRepositoryProvider, &TournamentsRepository::getStory);

// The key is a whole query instead of an id, so each different combination of its values is a
// separate read.
const FutureProviderFamily<std::optional<TournamentCandidatesResponse>, CandidatesQuery>
    tournamentCandidatesProvider = clubScopedFamily<CandidatesQuery>(
        tournamentsRepositoryProvider, &TournamentsRepository::getCandidates);
