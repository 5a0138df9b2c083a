#pragma once

#include "core/state/state.h"
#include "providers/club_scoped.h"
#include "providers/http_client_providers.h"
#include "repositories/tournaments_repository.h"

#include <QString>

#include <memory>

// The tournaments repository; a new client gives a new repository.
inline const auto tournamentsRepositoryProvider =
    Provider<std::shared_ptr<TournamentsRepository>>([](Ref &ref) {
      return std::make_shared<TournamentsRepository>(ref.watch(authedHttpClientProvider));
    });

inline const auto tournamentsListProvider =
    clubScopedProvider(tournamentsRepositoryProvider, &TournamentsRepository::listTournaments);

// Each of these is keyed by the tournament id and kept for every tournament opened.

inline const auto tournamentMatchesProvider =
    clubScopedFamily<QString>(tournamentsRepositoryProvider, &TournamentsRepository::listMatches);

inline const auto tournamentSlotsProvider =
    clubScopedFamily<QString>(tournamentsRepositoryProvider, &TournamentsRepository::listSlots);

inline const auto tournamentRegistrationsProvider = clubScopedFamily<QString>(
    tournamentsRepositoryProvider, &TournamentsRepository::listRegistrations);

inline const auto tournamentGroupsProvider =
    clubScopedFamily<QString>(tournamentsRepositoryProvider, &TournamentsRepository::getGroups);

inline const auto tournamentBracketProvider =
    clubScopedFamily<QString>(tournamentsRepositoryProvider, &TournamentsRepository::getBracket);

inline const auto tournamentLeagueStandingsProvider = clubScopedFamily<QString>(
    tournamentsRepositoryProvider, &TournamentsRepository::getLeagueStandings);

inline const auto tournamentAmericanoStandingsProvider = clubScopedFamily<QString>(
    tournamentsRepositoryProvider, &TournamentsRepository::getAmericanoStandings);

inline const auto tournamentManualStandingsProvider =
    clubScopedFamily<QString>(tournamentsRepositoryProvider, &TournamentsRepository::listStandings);

inline const auto tournamentAnnouncementsProvider = clubScopedFamily<QString>(
    tournamentsRepositoryProvider, &TournamentsRepository::listAnnouncements);

// None also when the tournament has no story.
inline const auto tournamentStoryProvider =
    clubScopedFamily<QString>(tournamentsRepositoryProvider, &TournamentsRepository::getStory);

// Equal queries (all five values) share one answer.
inline const auto tournamentCandidatesProvider = clubScopedFamily<CandidatesQuery>(
    tournamentsRepositoryProvider, &TournamentsRepository::getCandidates);
