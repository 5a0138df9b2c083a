#pragma once

#include "core/state/state.h"
#include "models/player_records.h"
#include "providers/paged_list_notifier.h"
#include "providers/paginated_list_state.h"
#include "providers/player_providers.h"

#include <QCoroTask>
#include <QHashFunctions>
#include <QList>
#include <QString>

#include <cstddef>
#include <optional>

// The two player lists that come a page at a time. Screens watch a key and call loadMore on
// the notifier of the same key (through `call`) as the user nears the end.

// A search of the directory of all players; an empty text or city does not filter.
struct PlayersDirectoryQuery {
  QString q{};
  std::optional<QString> city{};

  friend bool operator==(const PlayersDirectoryQuery &, const PlayersDirectoryQuery &) = default;
  friend std::size_t qHash(const PlayersDirectoryQuery &query, std::size_t seed = 0) {
    return qHashMulti(seed, query.q, query.city.has_value(), query.city.value_or(QString()));
  }
};

// Which part of the club ranking; none of either is the whole ranking.
struct ClubRankingKey {
  std::optional<int> categoryLevel{};
  std::optional<QString> gender{};

  friend bool operator==(const ClubRankingKey &, const ClubRankingKey &) = default;
  friend std::size_t qHash(const ClubRankingKey &key, std::size_t seed = 0) {
    return qHashMulti(seed, key.categoryLevel.has_value(), key.categoryLevel.value_or(0),
                      key.gender.has_value(), key.gender.value_or(QString()));
  }
};

// The directory is not the club's: it follows the repository (a new client starts it over
// from its first page), not the selected club.
class PlayersDirectoryNotifier
    : public PagedListNotifier<PlayerDirectoryItem, PlayersDirectoryQuery,
                               PlayersRepository::pageSize> {
protected:
  QCoro::Task<State> build(const PlayersDirectoryQuery &query) override;
  QCoro::Task<Page> fetchPage(int offset) override;
};

// The selected club's ranking; empty without a club, and built anew for another club.
class ClubPlayerRankingNotifier
    : public PagedListNotifier<PlayerRankingEntry, ClubRankingKey, PlayersRepository::pageSize> {
protected:
  QCoro::Task<State> build(const ClubRankingKey &key) override;
  bool mayLoadMore() override;
  QCoro::Task<Page> fetchPage(int offset) override;
};

// Both are released once no screen watches the key; watching it again starts from page one.
extern const AsyncNotifierProviderFamily<PlayersDirectoryNotifier, PlayersDirectoryQuery>
    playersDirectoryProvider;
extern const AsyncNotifierProviderFamily<ClubPlayerRankingNotifier, ClubRankingKey>
    clubPlayerRankingProvider;
