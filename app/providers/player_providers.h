#pragma once

#include "core/state/state.h"
#include "models/player_records.h"
#include "repositories/date_range.h"
#include "repositories/players_repository.h"

#include <QString>

#include <memory>
#include <optional>

extern const Provider<std::shared_ptr<PlayersRepository>> playersRepositoryProvider;

// Keyed by the player's user id; released once no screen watches it. The detail screen
// invalidates it after changing the category or the notes.
extern const FutureProviderFamily<std::optional<PlayerDetail>, QString> playerDetailProvider;

// The leaderboards of a period; released once no screen watches it.
extern const FutureProviderFamily<std::optional<PlayerLeaderboard>, DateRange>
    playerLeaderboardProvider;
