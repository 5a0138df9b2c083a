#pragma once

#include "core/http/http_client.h"
#include "models/player_records.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// One page of the global player directory; an empty search or city does not filter.
struct PlayerDirectoryQuery {
  QString search{};
  std::optional<QString> city{};
  int offset = 0;
};

// One page of the club ranking; no level and an empty gender do not filter.
struct ClubRankingQuery {
  std::optional<int> categoryLevel{};
  std::optional<QString> gender{};
  int offset = 0;
};

class PlayersRepository {
public:
  // The paged lists ask for this many at a time; a shorter page is the last.
  static constexpr int pageSize = 50;

  explicit PlayersRepository(std::shared_ptr<HttpClient> client);

  // Fifty players from the offset; not scoped to a club.
  QCoro::Task<QList<PlayerDirectoryItem>> listPlayers(const PlayerDirectoryQuery &query) const;
  QCoro::Task<PlayerDetail> getPlayerDetail(const QString &clubId, const QString &userId) const;
  QCoro::Task<> setClubCategory(const QString &clubId, const QString &userId,
                                int categoryLevel) const;
  QCoro::Task<PlayerNote> addPlayerNote(const QString &clubId, const QString &userId,
                                        const QString &content) const;
  QCoro::Task<> deletePlayerNote(const QString &clubId, const QString &userId,
                                 const QString &noteId) const;
  // The ten leaders of each board between the two instants.
  QCoro::Task<PlayerLeaderboard> getLeaderboard(const QString &clubId, const QDateTime &from,
                                                const QDateTime &to) const;
  // Fifty rows from the offset.
  QCoro::Task<QList<PlayerRankingEntry>> getClubRanking(const QString &clubId,
                                                        const ClubRankingQuery &query) const;

private:
  std::shared_ptr<HttpClient> client_{};
};
