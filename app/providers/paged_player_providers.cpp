/*
 * Loads the player directory and the club ranking page by page. In both, build fetches offset 0
 * and the inherited loadMore calls fetchPage with the number of items already held. They differ in
 * what restarts them: the directory watches its repository, the ranking watches the selected club.
 */
#include "providers/paged_player_providers.h"

#include "providers/selected_club_provider.h"

#include <memory>
#include <utility>

namespace {

// The same filters go out with every page, so the offset keeps counting within one result list.
PlayerDirectoryQuery directoryPage(const PlayersDirectoryQuery &query, int offset) {
  return PlayerDirectoryQuery{.search = query.q, .city = query.city, .offset = offset};
}

ClubRankingQuery rankingPage(const ClubRankingKey &key, int offset) {
  return ClubRankingQuery{
      .categoryLevel = key.categoryLevel, .gender = key.gender, .offset = offset};
}

} // namespace

QCoro::Task<PlayersDirectoryNotifier::State>
PlayersDirectoryNotifier::build(const PlayersDirectoryQuery &query) {
  // Watched before the first await; the local pointer keeps the repository alive while the request
  // is pending.
  const std::shared_ptr<PlayersRepository> players = ref().watch(playersRepositoryProvider);
  QCoro::Task<QList<PlayerDirectoryItem>> fetching = players->listPlayers(directoryPage(query, 0));
  QList<PlayerDirectoryItem> page = co_await std::move(fetching);
  // No total is set, so the page's size decides: exactly pageSize items mean more may follow, one
  // item fewer ends the list.
  co_return firstPage(Page{.items = std::move(page)});
}

QCoro::Task<PlayersDirectoryNotifier::Page> PlayersDirectoryNotifier::fetchPage(int offset) {
  // Only read, since build already watches it and restarts the list when it changes.
  const std::shared_ptr<PlayersRepository> players = ref().read(playersRepositoryProvider);
  QCoro::Task<QList<PlayerDirectoryItem>> fetching =
      players->listPlayers(directoryPage(arg(), offset));
  QList<PlayerDirectoryItem> page = co_await std::move(fetching);
  co_return Page{.items = std::move(page)};
}

QCoro::Task<ClubPlayerRankingNotifier::State>
ClubPlayerRankingNotifier::build(const ClubRankingKey &key) {
  const std::optional<QString> clubId = ref().watch(selectedClubIdProvider);
  if (!clubId) {
    co_return State::empty();
  }
  // Read, not watched, unlike in the directory: a new client keeps the ranking pages already
  // loaded.
  const std::shared_ptr<PlayersRepository> players = ref().read(playersRepositoryProvider);
  QCoro::Task<QList<PlayerRankingEntry>> fetching =
      players->getClubRanking(*clubId, rankingPage(key, 0));
  QList<PlayerRankingEntry> page = co_await std::move(fetching);
  co_return firstPage(Page{.items = std::move(page)});
}

// Without a club the list is already empty with nothing to continue; this also stops a page
// request if the club has been deselected since.
bool ClubPlayerRankingNotifier::mayLoadMore() {
  return ref().read(selectedClubIdProvider).has_value();
}

QCoro::Task<ClubPlayerRankingNotifier::Page> ClubPlayerRankingNotifier::fetchPage(int offset) {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  const std::shared_ptr<PlayersRepository> players = ref().read(playersRepositoryProvider);
  // The empty fallback only satisfies the parameter type, as loadMore checks mayLoadMore first.
  QCoro::Task<QList<PlayerRankingEntry>> fetching =
      players->getClubRanking(clubId.value_or(QString()), rankingPage(arg(), offset));
  QList<PlayerRankingEntry> page = co_await std::move(fetching);
  co_return Page{.items = std::move(page)};
}

// Each distinct search text or city is a key with its own list, so releasing unwatched keys keeps
// old searches from piling up.
const AsyncNotifierProviderFamily<PlayersDirectoryNotifier, PlayersDirectoryQuery>
    playersDirectoryProvider(Retention::autoDispose);

const AsyncNotifierProviderFamily<ClubPlayerRankingNotifier, ClubRankingKey>
    clubPlayerRankingProvider(Retention::autoDispose);
