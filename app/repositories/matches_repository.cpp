/*
 * Lists a club's matches, creates one on an administrator's behalf and searches the club's
 * players. The first two go through ServiceCall, while the search is left to a shared function
 * that gets the same client.
 */
#include "repositories/matches_repository.h"

#include "repositories/player_search.h"
#include "repositories/service_call.h"

#include <utility>

MatchesRepository::MatchesRepository(std::shared_ptr<HttpClient> client)
    : client_(std::move(client)) {
}

QCoro::Task<QList<MatchOut>> MatchesRepository::listMatches(const QString &clubId) const {
  return ServiceCall::get(client_, clubPath(clubId, {QStringLiteral("matches")})).list<MatchOut>();
}

QCoro::Task<MatchOut> MatchesRepository::createMatchAdmin(const QString &clubId,
                                                          const MatchAdminInput &match) const {
  // The four player keys are always sent. Court, start and end are each left out when they have no
  // value, independently of one another, so a start without an end goes out just like that.
  return ServiceCall::post(client_,
                           clubPath(clubId, {QStringLiteral("matches"), QStringLiteral("admin")}))
      .body(JsonBody()
                .always("player1_a_user_id", match.player1AUserId)
                .always("player2_a_user_id", match.player2AUserId)
                .always("player1_b_user_id", match.player1BUserId)
                .always("player2_b_user_id", match.player2BUserId)
                .whenGiven("court_id", match.courtId)
                .whenGiven("starts_at", match.startsAt)
                .whenGiven("ends_at", match.endsAt))
      .record<MatchOut>();
}

QCoro::Task<QList<PlayerSearchResult>> MatchesRepository::searchPlayers(const QString &clubId,
                                                                        const QString &text) const {
  // The text is passed on untouched; any rule on its length or form belongs to the shared search.
  return searchClubPlayers(client_, clubId, text);
}
