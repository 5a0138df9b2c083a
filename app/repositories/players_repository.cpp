/*
 * Reads the global player directory and, per club, a player's detail, the leaderboard and the
 * ranking, and writes club categories and notes. Each method builds one ServiceCall and picks how
 * its answer is read; nothing is cached between calls. The directory and the ranking are paged the
 * same way: a fixed page size, the caller's offset, and text filters that are dropped when empty.
 */
#include "repositories/players_repository.h"

#include "core/http/url_building.h"
#include "repositories/service_call.h"

#include <utility>

namespace {

const QString players = QStringLiteral("players");

// A filter the user left empty is no filter at all.
std::optional<QString> unlessEmpty(const std::optional<QString> &text) {
  // None and an empty text both come out as none, which whenGiven() then leaves out of the query.
  return text && !text->isEmpty() ? text : std::nullopt;
}

} // namespace

PlayersRepository::PlayersRepository(std::shared_ptr<HttpClient> client)
    : client_(std::move(client)) {
}

QCoro::Task<QList<PlayerDirectoryItem>>
PlayersRepository::listPlayers(const PlayerDirectoryQuery &query) const {
  // Offsets count players, not pages: with fifty to a page, the third page starts at offset 100.
  // search is a plain text, so it is wrapped in an optional on its way into unlessEmpty(). An
  // empty answer reads as an empty list.
  return ServiceCall::get(client_, apiPath({players}))
      .query(RequestQuery()
                 .always("limit", PlayersRepository::pageSize)
                 .always("offset", query.offset)
                 .whenGiven("q", unlessEmpty(query.search))
                 .whenGiven("city", unlessEmpty(query.city)))
      .read<QList<PlayerDirectoryItem>>(readListOrEmpty<PlayerDirectoryItem>);
}

QCoro::Task<PlayerDetail> PlayersRepository::getPlayerDetail(const QString &clubId,
                                                             const QString &userId) const {
  return ServiceCall::get(client_, clubPath(clubId, {players, userId, QStringLiteral("detail")}))
      .record<PlayerDetail>();
}

QCoro::Task<> PlayersRepository::setClubCategory(const QString &clubId, const QString &userId,
                                                 int categoryLevel) const {
  // The answer is ignored, so the caller learns only whether the call succeeded or failed.
  return ServiceCall::post(client_,
                           clubPath(clubId, {players, userId, QStringLiteral("club-category")}))
      .body(JsonBody().always("category_level", categoryLevel))
      .nothing();
}

QCoro::Task<PlayerNote> PlayersRepository::addPlayerNote(const QString &clubId,
                                                         const QString &userId,
                                                         const QString &content) const {
  return ServiceCall::post(client_, clubPath(clubId, {players, userId, QStringLiteral("notes")}))
      .body(JsonBody().always("content", content))
      .record<PlayerNote>();
}

QCoro::Task<> PlayersRepository::deletePlayerNote(const QString &clubId, const QString &userId,
                                                  const QString &noteId) const {
  return ServiceCall::del(client_,
                          clubPath(clubId, {players, userId, QStringLiteral("notes"), noteId}))
      .nothing();
}

QCoro::Task<PlayerLeaderboard> PlayersRepository::getLeaderboard(const QString &clubId,
                                                                 const QDateTime &from,
                                                                 const QDateTime &to) const {
  // Both instants go as UTC text. The limit is separate from pageSize, since this answer is one
  // record and not a page.
  return ServiceCall::get(client_, clubPath(clubId, {players, QStringLiteral("leaderboard")}))
      .query(RequestQuery().always("from", from).always("to", to).always("limit", 10))
      .record<PlayerLeaderboard>();
}

QCoro::Task<QList<PlayerRankingEntry>>
PlayersRepository::getClubRanking(const QString &clubId, const ClubRankingQuery &query) const {
  // Here rankings comes before players in the path, unlike the other club paths in this file. The
  // level needs no unlessEmpty(): an optional number is either given or none.
  return ServiceCall::get(client_, clubPath(clubId, {QStringLiteral("rankings"), players}))
      .query(RequestQuery()
                 .always("limit", PlayersRepository::pageSize)
                 .always("offset", query.offset)
                 .whenGiven("category", query.categoryLevel)
                 .whenGiven("gender", unlessEmpty(query.gender)))
      .read<QList<PlayerRankingEntry>>(readListOrEmpty<PlayerRankingEntry>);
}
