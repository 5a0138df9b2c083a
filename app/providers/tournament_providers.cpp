#include "providers/tournament_providers.h"

#include "providers/club_scoped.h"
#include "providers/http_client_providers.h"

const Provider<std::shared_ptr<TournamentsRepository>> tournamentsRepositoryProvider([](Ref &ref) {
  return std::make_shared<TournamentsRepository>(ref.watch(authedHttpClientProvider));
});

const FutureProvider<QList<TournamentOut>> tournamentsListProvider =
    clubScopedProvider(tournamentsRepositoryProvider, &TournamentsRepository::listTournaments);

const FutureProviderFamily<QList<TournamentMatchOut>, QString> tournamentMatchesProvider =
    clubScopedFamily<QString>(tournamentsRepositoryProvider, &TournamentsRepository::listMatches);

const FutureProviderFamily<QList<TournamentSlotOut>, QString> tournamentSlotsProvider =
    clubScopedFamily<QString>(tournamentsRepositoryProvider, &TournamentsRepository::listSlots);

const FutureProviderFamily<QList<TournamentRegistrationOut>, QString>
    tournamentRegistrationsProvider = clubScopedFamily<QString>(
        tournamentsRepositoryProvider, &TournamentsRepository::listRegistrations);

const FutureProviderFamily<std::optional<GroupsOut>, QString> tournamentGroupsProvider =
    clubScopedFamily<QString>(tournamentsRepositoryProvider, &TournamentsRepository::getGroups);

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

const FutureProviderFamily<std::optional<TournamentCandidatesResponse>, CandidatesQuery>
    tournamentCandidatesProvider = clubScopedFamily<CandidatesQuery>(
        tournamentsRepositoryProvider, &TournamentsRepository::getCandidates);
