#pragma once

#include "core/state/state.h"
#include "providers/club_scoped.h"
#include "providers/http_client_providers.h"
#include "repositories/date_range.h"
#include "repositories/players_repository.h"

#include <QString>

#include <memory>

inline const auto playersRepositoryProvider =
    Provider<std::shared_ptr<PlayersRepository>>([](Ref &ref) {
      return std::make_shared<PlayersRepository>(ref.watch(authedHttpClientProvider));
    });

// Keyed by the player's user id; released once no screen watches it. The detail screen
// invalidates it after changing the category or the notes.
inline const auto playerDetailProvider = clubScopedFamily<QString>(
    playersRepositoryProvider, &PlayersRepository::getPlayerDetail, Retention::autoDispose);

// The leaderboards of a period; released once no screen watches it.
inline const auto playerLeaderboardProvider = clubScopedFamily<DateRange>(
    playersRepositoryProvider,
    [](const PlayersRepository &players, const QString &clubId, const DateRange &range) {
      return players.getLeaderboard(clubId, range.from, range.to);
    },
    Retention::autoDispose);
