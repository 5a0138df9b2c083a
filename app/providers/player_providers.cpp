/*
 * Builds the players repository over the shared HTTP client, and two club-scoped families that
 * read through it, one keyed by a player's id and one by a date range.
 */
#include "providers/player_providers.h"

#include "providers/club_scoped.h"
#include "providers/http_client_providers.h"

const Provider<std::shared_ptr<PlayersRepository>> playersRepositoryProvider([](Ref &ref) {
  return std::make_shared<PlayersRepository>(ref.watch(authedHttpClientProvider));
});

const FutureProviderFamily<std::optional<PlayerDetail>, QString> playerDetailProvider =
    clubScopedFamily<QString>(playersRepositoryProvider, &PlayersRepository::getPlayerDetail,
                              Retention::autoDispose);

// The lambda splits the range key into the two bounds that getLeaderboard takes after the club id.
const FutureProviderFamily<std::optional<PlayerLeaderboard>, DateRange> playerLeaderboardProvider =
    clubScopedFamily<DateRange>(
        playersRepositoryProvider,
        [](const PlayersRepository &players, const QString &clubId, const DateRange &range) {
          return players.getLeaderboard(clubId, range.from, range.to);
        },
        Retention::autoDispose);
