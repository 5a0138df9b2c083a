#pragma once

#include "core/state/state.h"
#include "models/tournament_match_records.h"
#include "models/tournament_records.h"
#include "models/tournament_standing_records.h"
#include "models/tournament_story_records.h"
#include "repositories/tournaments_repository.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// The tournaments repository; a new client gives a new repository.
extern const Provider<std::shared_ptr<TournamentsRepository>> tournamentsRepositoryProvider;

extern const FutureProvider<QList<TournamentOut>> tournamentsListProvider;

// Each of these is keyed by the tournament id and kept for every tournament opened.

extern const FutureProviderFamily<QList<TournamentMatchOut>, QString> tournamentMatchesProvider;

extern const FutureProviderFamily<QList<TournamentSlotOut>, QString> tournamentSlotsProvider;

extern const FutureProviderFamily<QList<TournamentRegistrationOut>, QString>
    tournamentRegistrationsProvider;

extern const FutureProviderFamily<std::optional<GroupsOut>, QString> tournamentGroupsProvider;

extern const FutureProviderFamily<std::optional<BracketOut>, QString> tournamentBracketProvider;

extern const FutureProviderFamily<std::optional<LeagueStandingsOut>, QString>
    tournamentLeagueStandingsProvider;

extern const FutureProviderFamily<std::optional<AmericanoStandingsOut>, QString>
    tournamentAmericanoStandingsProvider;

extern const FutureProviderFamily<QList<TournamentStandingOut>, QString>
    tournamentManualStandingsProvider;

extern const FutureProviderFamily<QList<TournamentAnnouncement>, QString>
    tournamentAnnouncementsProvider;

// None also when the tournament has no story.
extern const FutureProviderFamily<std::optional<TournamentStoryOut>, QString>
    tournamentStoryProvider;

// Equal queries (all five values) share one answer.
extern const FutureProviderFamily<std::optional<TournamentCandidatesResponse>, CandidatesQuery>
    tournamentCandidatesProvider;
