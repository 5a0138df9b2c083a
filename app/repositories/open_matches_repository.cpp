/*
 * Lists a club's open matches, creates one through the admin path and adds players to one that
 * exists, all under the club's open-matches path. Creating and adding share one helper for the
 * player lists, so both write accounts and guests under the same keys. Both writes give back the
 * match read from the answer.
 */
#include "repositories/open_matches_repository.h"

#include "repositories/service_call.h"

#include <QJsonArray>

#include <utility>

namespace {

const QString openMatches = QStringLiteral("open-matches");

// Lists are sent only when they hold something.
JsonBody &withPlayers(JsonBody &body, const QStringList &playerIds,
                      const QList<GuestInput> &guests) {
  // With no ids and one guest, the body gains only external_guests, a list of one object with name
  // and phone; with neither, it is left as it was.
  if (!playerIds.isEmpty()) {
    body.always("player_ids", playerIds);
  }
  if (!guests.isEmpty()) {
    QJsonArray list;
    for (const GuestInput &guest : guests) {
      list.append(JsonBody().always("name", guest.name).always("phone", guest.phone).object());
    }
    body.always("external_guests", list);
  }
  return body;
}

} // namespace

OpenMatchesRepository::OpenMatchesRepository(std::shared_ptr<HttpClient> client)
    : client_(std::move(client)) {
}

QCoro::Task<QList<OpenMatchOut>>
OpenMatchesRepository::listOpenMatches(const QString &clubId) const {
  return ServiceCall::get(client_, clubPath(clubId, {openMatches})).listOrEmpty<OpenMatchOut>();
}

QCoro::Task<OpenMatchOut>
OpenMatchesRepository::createAdmin(const QString &clubId, const OpenMatchAdminInput &match) const {
  JsonBody body;
  body.always("starts_at", match.startsAt)
      .always("ends_at", match.endsAt)
      .always("min_category_level", match.minCategoryLevel)
      .always("max_category_level", match.maxCategoryLevel)
      .always("spots_needed", match.spotsNeeded)
      .always("notify_matching_players", match.notifyMatchingPlayers)
      .whenGiven("gender_type", match.genderType);
  // withPlayers() returns the same body it was given, so the court is added to it too, and only
  // when one was chosen.
  withPlayers(body, match.playerIds, match.externalGuests).whenGiven("court_id", match.courtId);
  return ServiceCall::post(client_, clubPath(clubId, {openMatches, QStringLiteral("admin")}))
      .body(body)
      .record<OpenMatchOut>();
}

QCoro::Task<OpenMatchOut> OpenMatchesRepository::addPlayers(const QString &clubId,
                                                            const QString &openMatchId,
                                                            const QStringList &playerIds,
                                                            const QList<GuestInput> &guests) const {
  JsonBody body;
  // The returned reference is not needed here: the helper changes body in place.
  withPlayers(body, playerIds, guests);
  return ServiceCall::post(
             client_, clubPath(clubId, {openMatches, openMatchId, QStringLiteral("add-players")}))
      .body(body)
      .record<OpenMatchOut>();
}
