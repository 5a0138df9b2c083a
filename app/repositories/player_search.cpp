/*
 * Searches one club's players with a single GET; the text goes unchanged into q and the client
 * percent-encodes it, so a space or an ampersand stays part of the search.
 */
#include "repositories/player_search.h"

#include "repositories/service_call.h"

#include <utility>

QCoro::Task<QList<PlayerSearchResult>>
searchClubPlayers(std::shared_ptr<HttpClient> client, const QString &clubId, const QString &text) {
  return ServiceCall::get(std::move(client),
                          clubPath(clubId, {QStringLiteral("players"), QStringLiteral("search")}))
      .query(RequestQuery().always("q", text))
      .list<PlayerSearchResult>();
}
