/*
 * Answers requests about a club's matches, open matches and reviews, and fills a demo club with a
 * few of each. addMatchRoutes registers the listings and the actions; an action reads the body
 * through BodyReader, builds the JSON object and hands it to the store, whose returned item, with
 * id and creation time, becomes the answer. The checks that throw HttpError run before the store's
 * collections are written, so a refused request leaves them as they were. An open match holds its
 * players twice, as ids and as display data, and participantsOf derives the second from the first.
 */
#include "match_routes.h"

#include "body_reader.h"
#include "club_records.h"
#include "resource_routes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// Turns off the operations on single items and creation through the plain collection path; matches
// and open matches are written through their own "admin" and "add-players" actions instead.
const CollectionSpec listOnly{
    .create = false, .read = false, .replace = false, .merge = false, .remove = false};

QString clubIdOf(const RouteContext &context) {
  return context.param(QStringLiteral("clubId"));
}

QString openMatchesOf(const QString &clubId) {
  return clubPath(clubId, QStringLiteral("open-matches"));
}

int takenPlaces(const QJsonObject &match) {
  // A missing array converts to an empty one and counts as 0. The demo open match, with two
  // players and one guest, gives 3.
  return int(match.value(QStringLiteral("participant_user_ids")).toArray().size() +
             match.value(QStringLiteral("external_guests")).toArray().size());
}

// Guests as the desk sends them, each with an id of its own; a guest needs a name and a phone.
QJsonArray guestsOf(StandinState &state, const BodyReader &body) {
  QJsonArray guests;
  // Leaving the key out means no guests; once it is there it is read as an array and each entry
  // has to be complete.
  if (!body.has(QStringLiteral("external_guests")))
    return guests;
  for (const QJsonValue &value : body.requiredArray(QStringLiteral("external_guests"))) {
    const BodyReader guest(value);
    // Each guest uses up one of the store's own ids, even if the request is refused afterwards, so
    // gaps in that numbering are normal.
    guests.append(
        QJsonObject{{QStringLiteral("id"), QStringLiteral("guest-") + state.store.newId()},
                    {QStringLiteral("name"), guest.requiredFilledText("name")},
                    {QStringLiteral("phone"), guest.requiredFilledText("phone")}});
  }
  return guests;
}

QJsonArray idsOf(const BodyReader &body) {
  QJsonArray ids;
  if (!body.has(QStringLiteral("player_ids")))
    return ids;
  for (const QJsonValue &id : body.requiredArray(QStringLiteral("player_ids"))) {
    // Only the type is checked. An id that is not in the directory passes and gets a general name
    // in participantsOf.
    if (!id.isString())
      throw HttpError(422, QStringLiteral("Cada jugador se indica por su id"));
    ids.append(id);
  }
  return ids;
}

// The players of the directory behind the ids, for the open match's "participants".
QJsonArray participantsOf(const StandinState &state, const QJsonArray &ids) {
  QJsonArray people;
  for (const QJsonValue &id : ids) {
    // Players are looked up in one collection shared by the clubs, not under the club's path. The
    // result keeps the order and length of the ids: an unknown player still gets an entry, named
    // "Jugador".
    const auto player = state.store.get(QStringLiteral("players"), id.toString());
    people.append(QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("display_name"), player ? player->value(QStringLiteral("display_name"))
                                                : QJsonValue(QStringLiteral("Jugador"))},
        {QStringLiteral("avatar_url"), QJsonValue::Null}});
  }
  return people;
}

StandinResponse createMatch(StandinState &state, RouteContext &context) {
  const BodyReader body(context.body);
  const QString clubId = clubIdOf(context);
  // Two separate statements fix the order, so pair A gets the lower number on each run. The pairs
  // exist only as these ids; no record is stored for them here.
  const QString pairA = state.store.newId();
  const QString pairB = state.store.newId();
  // The position in player_user_ids carries the pairing: the first two ids belong to pair A, the
  // last two to pair B.
  QJsonObject match{
      {QStringLiteral("club_id"), clubId},
      {QStringLiteral("pair_a_id"), QStringLiteral("pair-") + pairA},
      {QStringLiteral("pair_b_id"), QStringLiteral("pair-") + pairB},
      {QStringLiteral("player_user_ids"), QJsonArray{body.requiredFilledText("player1_a_user_id"),
                                                     body.requiredFilledText("player2_a_user_id"),
                                                     body.requiredFilledText("player1_b_user_id"),
                                                     body.requiredFilledText("player2_b_user_id")}},
      {QStringLiteral("status"), QStringLiteral("scheduled")},
      {QStringLiteral("created_by_user_id"), context.userId},
      {QStringLiteral("court_id"), body.textOrNull(QStringLiteral("court_id"))},
      {QStringLiteral("booking_id"), QJsonValue::Null},
      {QStringLiteral("starts_at"), body.textOrNull(QStringLiteral("starts_at"))},
      {QStringLiteral("ends_at"), body.textOrNull(QStringLiteral("ends_at"))}};
  // The prefix makes ids such as "club-demo-match-1", which cannot clash with the seeded
  // "club-demo-match-demo-1".
  return StandinResponse::json(201, state.store.insert(clubPath(clubId, QStringLiteral("matches")),
                                                       match, clubId + QStringLiteral("-match")));
}

StandinResponse createOpenMatch(StandinState &state, RouteContext &context) {
  const BodyReader body(context.body);
  const QString clubId = clubIdOf(context);
  const QJsonArray ids = idsOf(body);
  const QJsonArray guests = guestsOf(state, body);
  // Players and guests share the four places: three ids with two guests make 5 and are refused,
  // while two and two pass.
  if (ids.size() + guests.size() > 4)
    throw HttpError(422, QStringLiteral("Un partido tiene cuatro lugares"));
  // The ids are stored next to the participants built from them, so whoever changes one has to
  // rebuild the other, as addPlayers does. The notify_matching_players flag is read after this,
  // but its value is not used.
  QJsonObject match{
      {QStringLiteral("club_id"), clubId},
      {QStringLiteral("status"), QStringLiteral("open")},
      {QStringLiteral("created_by_user_id"), context.userId},
      {QStringLiteral("starts_at"), body.requiredText(QStringLiteral("starts_at"))},
      {QStringLiteral("ends_at"), body.requiredText(QStringLiteral("ends_at"))},
      {QStringLiteral("min_category_level"),
       body.requiredInteger(QStringLiteral("min_category_level"))},
      {QStringLiteral("max_category_level"),
       body.requiredInteger(QStringLiteral("max_category_level"))},
      {QStringLiteral("spots_needed"), body.requiredInteger(QStringLiteral("spots_needed"))},
      {QStringLiteral("gender_type"), body.textOrNull(QStringLiteral("gender_type"))},
      {QStringLiteral("court_id"), body.textOrNull(QStringLiteral("court_id"))},
      {QStringLiteral("participant_user_ids"), ids},
      {QStringLiteral("participants"), participantsOf(state, ids)},
      {QStringLiteral("external_guests"), guests}};
  (void)body.requiredBool(QStringLiteral("notify_matching_players"));
  // Copies the court's name into the match so that a listing needs no second lookup. An unknown
  // court gives a null name; without a court the key is left out altogether.
  if (match.value(QStringLiteral("court_id")).isString()) {
    const auto court = state.store.get(clubPath(clubId, QStringLiteral("courts")),
                                       match.value(QStringLiteral("court_id")).toString());
    match.insert(QStringLiteral("court_name"),
                 court ? court->value(QStringLiteral("name")) : QJsonValue::Null);
  }
  return StandinResponse::json(
      201, state.store.insert(openMatchesOf(clubId), match, clubId + QStringLiteral("-open")));
}

StandinResponse addPlayers(StandinState &state, RouteContext &context) {
  const BodyReader body(context.body);
  const QString clubId = clubIdOf(context);
  const QString id = context.param(QStringLiteral("openMatchId"));
  const auto found = state.store.get(openMatchesOf(clubId), id);
  if (!found)
    throw HttpError(404, QStringLiteral("No existe ese partido abierto"));
  // These are copies: the stored match stays untouched until the merge at the end, so a refusal
  // halfway through the players leaves nothing half added.
  QJsonArray ids = found->value(QStringLiteral("participant_user_ids")).toArray();
  QJsonArray guests = found->value(QStringLiteral("external_guests")).toArray();
  const QJsonArray newIds = idsOf(body);
  const QJsonArray newGuests = guestsOf(state, body);
  // Answers 409 and not the 422 of createOpenMatch, because the request may be well formed and
  // only clash with who is already in. With three places taken, one newcomer fits and two are
  // refused.
  if (takenPlaces(*found) + newIds.size() + newGuests.size() > 4)
    throw HttpError(409, QStringLiteral("El partido ya está completo"));
  for (const QJsonValue &playerId : newIds) {
    // The check runs against the growing list, so it catches a player who was already in the match
    // as well as one named twice in the same request.
    if (ids.contains(playerId))
      throw HttpError(409, QStringLiteral("Ese jugador ya está en el partido"));
    ids.append(playerId);
  }
  // Guests are not compared with each other: each has just received a fresh id, so the same person
  // sent twice takes two places.
  for (const QJsonValue &guest : newGuests)
    guests.append(guest);
  // Participants are rebuilt for the whole list, old and new, to keep both forms in step. The
  // status follows from the new total: three places taken plus one newcomer gives 4 and "full",
  // fewer stays "open".
  const QJsonObject changed{{QStringLiteral("participant_user_ids"), ids},
                            {QStringLiteral("participants"), participantsOf(state, ids)},
                            {QStringLiteral("external_guests"), guests},
                            {QStringLiteral("status"), ids.size() + guests.size() >= 4
                                                           ? QStringLiteral("full")
                                                           : QStringLiteral("open")}};
  // The merge result can be dereferenced because the match was found above under the same id and
  // nothing in between removes it. Fields not named in the change, such as the times and the
  // court, stay as they are.
  return StandinResponse::json(200, *state.store.merge(openMatchesOf(clubId), id, changed));
}

StandinResponse reviewSummary(StandinState &state, RouteContext &context) {
  const QList<QJsonObject> reviews =
      state.store.list(clubPath(clubIdOf(context), QStringLiteral("reviews")));
  // Without this case the average would be 0 divided by 0, which is not a number and has no form
  // in JSON; null says that there is no rating yet.
  if (reviews.isEmpty())
    return StandinResponse::json(200,
                                 QJsonObject{{QStringLiteral("average_rating"), QJsonValue::Null},
                                             {QStringLiteral("total_reviews"), 0}});
  double sum = 0;
  // A review without a numeric rating adds 0 but still counts in the divisor. The seeded ratings
  // 5, 4 and 3 give 12 / 3 = 4.
  for (const QJsonObject &review : reviews)
    sum += review.value(QStringLiteral("rating")).toDouble();
  return StandinResponse::json(
      200, QJsonObject{{QStringLiteral("average_rating"), sum / double(reviews.size())},
                       {QStringLiteral("total_reviews"), int(reviews.size())}});
}

QString isoIn(int days, int hour) {
  // The QDateTime is built without a time zone, so day and hour are local wall-clock values.
  // Negative days lie in the past, and the hour must be 0 to 23 for the QTime to be valid.
  const QDate day = QDate::currentDate().addDays(days);
  return isoUtc(QDateTime(day, QTime(hour, 0)));
}

// Brings its own id and creation time so that the store's insert keeps both; otherwise the demo
// reviews would all date from the moment of seeding. The comment is a QJsonValue so that it can be
// null.
QJsonObject review(const QString &clubId, const QString &id, const QString &reviewer, int rating,
                   const QJsonValue &comment, int daysAgo) {
  return {{QStringLiteral("id"), id},
          {QStringLiteral("club_id"), clubId},
          {QStringLiteral("reviewer_user_id"), reviewer},
          {QStringLiteral("rating"), rating},
          {QStringLiteral("comment"), comment},
          {QStringLiteral("created_at"), isoIn(-daysAgo, 12)}};
}

} // namespace

void addMatchRoutes(ServiceRouteTable &routes, StandinState &state) {
  // The handlers below hold the state by reference, so it has to outlive the route table. The
  // names in braces are the keys the handlers pass to context.param, so both must change together.
  addCollection(routes, state, QStringLiteral("/clubs/{clubId}/matches"), listOnly);
  addAction(routes, QStringLiteral("POST"), QStringLiteral("/clubs/{clubId}/matches/admin"),
            [&state](RouteContext &context) { return createMatch(state, context); });
  addCollection(routes, state, QStringLiteral("/clubs/{clubId}/open-matches"), listOnly);
  addAction(routes, QStringLiteral("POST"), QStringLiteral("/clubs/{clubId}/open-matches/admin"),
            [&state](RouteContext &context) { return createOpenMatch(state, context); });
  addAction(routes, QStringLiteral("POST"),
            QStringLiteral("/clubs/{clubId}/open-matches/{openMatchId}/add-players"),
            [&state](RouteContext &context) { return addPlayers(state, context); });
  addCollection(routes, state, QStringLiteral("/clubs/{clubId}/reviews"), listOnly);
  addAction(routes, QStringLiteral("GET"), QStringLiteral("/clubs/{clubId}/reviews/summary"),
            [&state](RouteContext &context) { return reviewSummary(state, context); });
  // Reviews of a court are a collection of their own, so they do not enter the club's summary.
  addCollection(routes, state, QStringLiteral("/clubs/{clubId}/courts/{courtId}/reviews"),
                listOnly);
}

// The players have to be in the store before this runs, since participantsOf reads their names
// from there and would otherwise write "Jugador" for both. The items bring fixed ids, and the
// dates are relative to today, so the matches lie ahead whenever the demo is seeded.
void seedMatchDemo(StandinState &state, const QString &clubId) {
  const QString court1 = clubId + QStringLiteral("-court-1");
  state.store.insert(clubPath(clubId, QStringLiteral("matches")),
                     {{QStringLiteral("id"), clubId + QStringLiteral("-match-demo-1")},
                      {QStringLiteral("club_id"), clubId},
                      {QStringLiteral("pair_a_id"), QStringLiteral("pair-demo-a")},
                      {QStringLiteral("pair_b_id"), QStringLiteral("pair-demo-b")},
                      {QStringLiteral("status"), QStringLiteral("scheduled")},
                      {QStringLiteral("created_by_user_id"), QStringLiteral("player-1")},
                      {QStringLiteral("court_id"), court1},
                      {QStringLiteral("booking_id"), QJsonValue::Null},
                      {QStringLiteral("starts_at"), isoIn(1, 22)},
                      {QStringLiteral("ends_at"), isoIn(1, 23)}});
  // Two players and the one guest below take three of the four places, which agrees with
  // spots_needed being 1; adding one more player turns the match "full".
  const QJsonArray ids{QStringLiteral("player-1"), QStringLiteral("player-3")};
  state.store.insert(
      openMatchesOf(clubId),
      {{QStringLiteral("id"), clubId + QStringLiteral("-open-demo-1")},
       {QStringLiteral("club_id"), clubId},
       {QStringLiteral("status"), QStringLiteral("open")},
       {QStringLiteral("created_by_user_id"), QStringLiteral("player-1")},
       {QStringLiteral("court_id"), court1},
       {QStringLiteral("court_name"), QStringLiteral("Cancha 1")},
       {QStringLiteral("starts_at"), isoIn(2, 22)},
       {QStringLiteral("ends_at"), isoIn(2, 23)},
       {QStringLiteral("min_category_level"), 4},
       {QStringLiteral("max_category_level"), 6},
       {QStringLiteral("gender_type"), QStringLiteral("mixto")},
       {QStringLiteral("spots_needed"), 1},
       {QStringLiteral("participant_user_ids"), ids},
       {QStringLiteral("participants"), participantsOf(state, ids)},
       {QStringLiteral("external_guests"),
        QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("guest-demo-1")},
                               {QStringLiteral("name"), QStringLiteral("Pablo Ferreyra")},
                               {QStringLiteral("phone"), QStringLiteral("+54 9 221 555 0101")}}}}});
  const QString reviews = clubPath(clubId, QStringLiteral("reviews"));
  state.store.insert(reviews, review(clubId, clubId + "-review-1", "player-2", 5,
                                     QStringLiteral("Excelentes canchas y muy buena atención"), 3));
  state.store.insert(reviews,
                     review(clubId, clubId + "-review-2", "player-4", 4,
                            QStringLiteral("Muy lindo el club, falta estacionamiento"), 9));
  // A rating without any text, so that the demo also covers a null comment.
  state.store.insert(reviews,
                     review(clubId, clubId + "-review-3", "player-5", 3, QJsonValue::Null, 20));
  // Goes under the court's own path, the one the court review route lists, so the club's average
  // of 4 is not changed by this 5.
  QJsonObject courtReview = review(clubId, clubId + "-court-review-1", "player-6", 5,
                                   QStringLiteral("El blindex impecable"), 5);
  courtReview.insert(QStringLiteral("court_id"), court1);
  state.store.insert(
      clubPath(clubId, QStringLiteral("courts/") + court1 + QStringLiteral("/reviews")),
      courtReview);
}
