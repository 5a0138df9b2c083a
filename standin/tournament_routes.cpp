/*
 * Serves a club's tournaments over HTTP from a JSON store, from the first registration to the last
 * result. Handlers find the tournament, check the request with BodyReader, write to the store and
 * answer with JSON; a refusal is a thrown HttpError. Registrations, slots, matches and the other
 * parts of a tournament lie under the paths partOf builds. The draw turns registrations into
 * matches, and a match gets its time and court from the slot with the same round label, so
 * linkSlots has to run after a change to either list. Drawing, scoring and tables are left to
 * tournament_play.
 */
#include "tournament_routes.h"

#include "body_reader.h"
#include "club_records.h"
#include "player_gender.h"
#include "resource_routes.h"
#include "tournament_play.h"

#include <QDateTime>
#include <QJsonArray>
#include <QSet>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QString base = u"/clubs/{clubId}/tournaments"_s;
// Built from base, which must stay declared above it: globals in one source file are initialized
// in the order they are written.
const QString one = base + u"/{tournamentId}"_s;
// checked() refuses a kind that is not in this list. A new kind also needs a look at formatFor,
// which passes through the kinds it does not name.
const QStringList kinds{u"single_elimination"_s, u"groups_playoff"_s, u"americano"_s, u"league"_s,
                        u"super_n"_s};

// Path of the list that holds the tournament records themselves; what belongs to one tournament is
// kept apart from its record, under partOf.
QString tournamentsOf(const QString &clubId) {
  return clubPath(clubId, u"tournaments"_s);
}
// Path of one list or document of a tournament: for tournament "t1" and part "slots" the tail is
// "tournaments/t1/slots". Deleting a tournament removes the tree under "tournaments/t1", so a part
// stored by any other path would stay behind.
QString partOf(const QString &clubId, const QString &tournamentId, const QString &part) {
  return clubPath(clubId, u"tournaments/%1/%2"_s.arg(tournamentId, part));
}

// Gives a copy of the record, so changes to it reach the store only when the caller writes them
// back. Handlers call it before they write, which turns an unknown tournament into a 404 instead
// of parts stored under a tournament that does not exist.
QJsonObject requireTournament(const StandinState &state, const QString &clubId,
                              const QString &tournamentId) {
  const auto found = state.store.get(tournamentsOf(clubId), tournamentId);
  if (!found)
    throw HttpError(404, u"No se encontró el torneo"_s);
  return *found;
}

// Chooses the test that checked() applies to a key. Time arrives as JSON text like Text does, but
// must also parse as a date and time.
enum class Kind { Text, Integer, Bool, Object, List, Time };

// One row of the table that storeTournament and updateTournament walk. A request key with no row
// there is ignored without an error, which is also why a body cannot overwrite fields such as
// club_id.
struct Key {
  QString name;
  Kind kind;
};

// Every key a tournament takes from the panel, with its type.
const QList<Key> tournamentKeys{
    {u"name"_s, Kind::Text},
    {u"kind"_s, Kind::Text},
    {u"format"_s, Kind::Text},
    {u"settings"_s, Kind::Object},
    {u"status"_s, Kind::Text},
    {u"category_mode"_s, Kind::Text},
    {u"min_category_level"_s, Kind::Integer},
    {u"max_category_level"_s, Kind::Integer},
    {u"category_sum"_s, Kind::Integer},
    {u"gender_type"_s, Kind::Text},
    {u"starts_at"_s, Kind::Time},
    {u"ends_at"_s, Kind::Time},
    {u"inscription_deadline"_s, Kind::Time},
    {u"max_pairs"_s, Kind::Integer},
    {u"allow_solo_registration"_s, Kind::Bool},
    {u"match_duration_minutes"_s, Kind::Integer},
    {u"scheduling_mode"_s, Kind::Text},
    {u"price_per_pair_cents"_s, Kind::Integer},
    {u"price_per_player_cents"_s, Kind::Integer},
    {u"currency"_s, Kind::Text},
    {u"prizes"_s, Kind::List},
    {u"waitlist_enabled"_s, Kind::Bool},
    {u"waitlist_offer_ttl_minutes"_s, Kind::Integer},
    {u"checkin_opens_minutes_before"_s, Kind::Integer},
    {u"checkin_closes_minutes_before"_s, Kind::Integer},
};

// An absent key comes in as an undefined value and fails the string test, so it is refused with
// the same 422 as a malformed time. Qt reads a text without a zone as local time.
QDateTime requireTime(const QJsonValue &value, const QString &key) {
  const QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
  if (!value.isString() || !time.isValid())
    throw HttpError(422, u"El campo \"%1\" debe ser una fecha y hora ISO-8601"_s.arg(key));
  return time;
}

// The value of a present, non-null key, checked against its type.
QJsonValue checked(const BodyReader &body, const Key &key) {
  // The raw JSON value is what the caller stores. The BodyReader calls below run for their checks,
  // and what they return is dropped.
  const QJsonValue value = body.object().value(key.name);
  switch (key.kind) {
  case Kind::Text:
    body.requiredText(key.name);
    break;
  case Kind::Integer:
    body.requiredInteger(key.name);
    break;
  case Kind::Bool:
    body.requiredBool(key.name);
    break;
  case Kind::Object:
    if (!value.isObject())
      throw HttpError(422, u"El campo \"%1\" debe ser un objeto"_s.arg(key.name));
    break;
  case Kind::List:
    // The table has a single List key, the prizes, so each element is checked as a prize here.
    // Another List key with different elements would need a case of its own.
    for (const QJsonValue prize : body.requiredArray(key.name)) {
      // toObject gives an empty object for anything that is not one, so the fields can be read
      // before the isObject test below decides.
      const QJsonObject item = prize.toObject();
      if (!prize.isObject() || !isJsonInteger(item.value(u"placement"_s)) ||
          !item.value(u"description"_s).isString())
        throw HttpError(422, u"Cada premio lleva \"placement\" y \"description\""_s);
    }
    break;
  case Kind::Time:
    // The parsed time is dropped, so a tournament keeps the text as it was sent, whereas slots are
    // rewritten with isoUtc.
    requireTime(value, key.name);
    break;
  }
  // Runs after the type check, so the value is known to be text by now and the message can quote
  // it.
  if (key.name == u"kind"_s && !kinds.contains(value.toString()))
    throw HttpError(422, u"El tipo de torneo \"%1\" no existe"_s.arg(value.toString()));
  return value;
}

// Fallback for a request that names no format: "league" and "super_n" both give "round_robin",
// while the others are their own format, as "americano" gives "americano".
QString formatFor(const QString &kind) {
  if (kind == u"league"_s || kind == u"super_n"_s)
    return u"round_robin"_s;
  return kind;
}

// Takes the item by value and stamps the copy. Both ids are written last, so they win over keys of
// the same name that the item already had.
QJsonObject withTournament(QJsonObject item, const QString &clubId, const QString &tournamentId) {
  item.insert(u"club_id"_s, clubId);
  item.insert(u"tournament_id"_s, tournamentId);
  return item;
}

// Searches the club's own players by user_id, which is not the key the store files them under,
// hence the walk through the list. A user the club does not have ends in a 404.
QJsonObject playerOf(const StandinState &state, const QString &clubId, const QString &userId) {
  for (const QJsonObject &player : state.store.list(clubPath(clubId, u"players"_s))) {
    if (player.value(u"user_id"_s).toString() == userId)
      return player;
  }
  throw HttpError(404, u"El jugador %1 no es del club"_s.arg(userId));
}

// Decides who counts toward max_pairs and who holds a pair number. Only the two statuses named
// here free the place: someone still looking for a partner takes one, and so does a record without
// a status.
bool active(const QJsonObject &registration) {
  const QString status = registration.value(u"status"_s).toString();
  return status != u"cancelled"_s && status != u"excluded"_s;
}

// Serves as the check that a court belongs to the club; generateStoredSlots and rescheduleSlot
// call it for the exception and drop the name. The answer is 422 rather than 404 because the court
// id comes from the request body, not from the path.
QString courtName(const StandinState &state, const QString &clubId, const QString &courtId) {
  const auto court = state.store.get(clubPath(clubId, u"courts"_s), courtId);
  if (!court)
    throw HttpError(422, u"La cancha %1 no es del club"_s.arg(courtId));
  return court->value(u"name"_s).toString();
}

// Each match takes the time and court of the slot that carries its label.
void linkSlots(StandinState &state, const QString &clubId, const QString &tournamentId) {
  // Works out every match again from the current slots instead of patching one, so it can be run
  // after any change and a second run gives the same result. Skipping it after a slot changes
  // would leave matches with the old time or court.
  const QString matchesPath = partOf(clubId, tournamentId, u"matches"_s);
  const QList<QJsonObject> slotList = state.store.list(partOf(clubId, tournamentId, u"slots"_s));
  QList<QJsonObject> matches = state.store.list(matchesPath);
  for (QJsonObject &match : matches) {
    // The isString test keeps free slots out: their label is null, and a match whose label is null
    // too would otherwise take one of them. If two slots had the same label the first would win,
    // which is why storeSlotLabel refuses a repeated one.
    const auto slot = std::find_if(slotList.begin(), slotList.end(), [&](const QJsonObject &s) {
      return s.value(u"tournament_round_label"_s).isString() &&
             s.value(u"tournament_round_label"_s) == match.value(u"round_label"_s);
    });
    const bool placed = slot != slotList.end();
    const QString court = placed ? slot->value(u"court_id"_s).toString() : QString();
    // The slot fields are written for unplaced matches as well. The nulls wipe what an earlier
    // slot left on a match that has since lost it.
    match.insert(u"slot_id"_s, placed ? slot->value(u"id"_s) : QJsonValue::Null);
    match.insert(u"starts_at"_s, placed ? slot->value(u"starts_at"_s) : QJsonValue::Null);
    match.insert(u"ends_at"_s, placed ? slot->value(u"ends_at"_s) : QJsonValue::Null);
    match.insert(u"court_id"_s, placed ? QJsonValue(court) : QJsonValue::Null);
    // The name is read afresh from the court record, so it follows a rename at the next run, and a
    // court that is no longer stored gives a null name instead of an error.
    const auto courtRecord = state.store.get(clubPath(clubId, u"courts"_s), court);
    match.insert(u"court_name"_s,
                 courtRecord ? courtRecord->value(u"name"_s) : QJsonValue(QJsonValue::Null));
  }
  state.store.replaceAll(matchesPath, matches);
}

QJsonArray listJson(const QList<QJsonObject> &items) {
  QJsonArray list;
  for (const QJsonObject &item : items)
    list.append(item);
  return list;
}

// Stores drawn matches with their ids and links them to the slots.
QJsonArray storeMatches(StandinState &state, const QString &clubId, const QString &tournamentId,
                        const QList<QJsonObject> &drawn) {
  // Adds the drawn matches to those already stored, since a playoff joins the group matches. Each
  // goes in through insert, which gives it an id, and the id is then copied to match_id, a value
  // not known before the insert.
  const QString path = partOf(clubId, tournamentId, u"matches"_s);
  QStringList ids;
  for (const QJsonObject &match : drawn) {
    const QJsonObject stored = state.store.insert(path, withTournament(match, clubId, tournamentId),
                                                  tournamentId + u"-match"_s);
    const QString id = stored.value(u"id"_s).toString();
    state.store.merge(path, id, {{u"match_id"_s, id}});
    ids.append(id);
  }
  // Must come after the last insert, because linkSlots reads and rewrites the whole list of
  // matches.
  linkSlots(state, clubId, tournamentId);
  QJsonArray created;
  // Reads the matches again so that the answer has the slot fields linkSlots has just written. The
  // filter by id leaves out matches from before, such as the group matches when a playoff is
  // stored.
  for (const QJsonObject &match : state.store.list(path)) {
    if (ids.contains(match.value(u"id"_s).toString()))
      created.append(match);
  }
  return created;
}

// The comparison is strict at both ends, so back-to-back times on one court do not clash. With a
// slot from 10:00 to 11:30 and a new one from 11:30 to 13:00, 10:00 < 13:00 holds but 11:30 <
// 11:30 does not. The texts are parsed first so that moments are compared, not their spelling.
bool overlaps(const QJsonObject &slot, const QString &courtId, const QDateTime &start,
              const QDateTime &end) {
  return slot.value(u"court_id"_s).toString() == courtId &&
         QDateTime::fromString(slot.value(u"starts_at"_s).toString(), Qt::ISODateWithMs) < end &&
         start < QDateTime::fromString(slot.value(u"ends_at"_s).toString(), Qt::ISODateWithMs);
}

// A court holds one tournament match at a time, whichever tournament of the club it is for.
bool courtTaken(const StandinState &state, const QString &clubId, const QString &courtId,
                const QDateTime &start, const QDateTime &end, const QString &exceptSlot = {}) {
  // Reads the slots of every tournament of the club on each call, so slots stored a moment ago
  // count too. exceptSlot names the slot being moved; without it, shifting a slot by ten minutes
  // would clash with its own old time.
  for (const QJsonObject &tournament : state.store.list(tournamentsOf(clubId))) {
    const QString id = tournament.value(u"id"_s).toString();
    for (const QJsonObject &slot : state.store.list(partOf(clubId, id, u"slots"_s))) {
      if (slot.value(u"id"_s).toString() != exceptSlot && overlaps(slot, courtId, start, end))
        return true;
    }
  }
  return false;
}

// Looks among the slots of this tournament alone, so a slot id of another tournament ends in the
// same 404 as an unknown one.
QJsonObject requireSlot(const StandinState &state, const QString &clubId,
                        const QString &tournamentId, const QString &slotId) {
  const auto slot = state.store.get(partOf(clubId, tournamentId, u"slots"_s), slotId);
  if (!slot)
    throw HttpError(404, u"No se encontró el turno"_s);
  return *slot;
}

// This list has no club in its path, unlike the one playerOf searches, so the candidate counts are
// not limited to the club's own players.
QList<QJsonObject> players(const StandinState &state) {
  return state.store.list(u"players"_s);
}

// Both ends of the level range count: 3 to 5 takes levels 3, 4 and 5. The gender goes through
// storedGender first so that it is compared in the form the players are stored with, and an empty
// result switches that filter off. A player without a level reads as 0 and falls below a minimum
// of 1.
int countCandidates(const StandinState &state, int min, int max, const QJsonValue &gender) {
  const QString wanted = storedGender(gender.toString());
  const QList<QJsonObject> all = players(state);
  return int(std::count_if(all.begin(), all.end(), [&](const QJsonObject &p) {
    const int level = p.value(u"category_level"_s).toInt();
    return level >= min && level <= max &&
           (wanted.isEmpty() || p.value(u"gender"_s).toString() == wanted);
  }));
}

// Counts the players who fit the planned tournament, then suggests ways to widen it. Each
// suggestion has the count it would lead to and a patch with the request field to change, so the
// caller can apply it to its own form.
StandinResponse candidates(const StandinState &state, const RouteContext &context) {
  const BodyReader body(context.body);
  const int min = int(body.requiredInteger(u"category_min"_s));
  const int max = int(body.requiredInteger(u"category_max"_s));
  const QJsonValue gender = body.textOrNull(u"gender_type"_s);
  // Checked for its form alone; the dates do not narrow the count.
  requireTime(body.object().value(u"start_date"_s), u"start_date"_s);
  const QDateTime end = requireTime(body.object().value(u"end_date"_s), u"end_date"_s);
  const int matching = countCandidates(state, min, max, gender);
  QJsonArray recommendations;
  // Opening to all genders is worth suggesting only when one was asked for. Its count repeats the
  // search with a null gender, and its patch sets the same null.
  if (!gender.isNull())
    recommendations.append(
        QJsonObject{{u"label"_s, u"Abrirlo a todos los géneros"_s},
                    {u"kind"_s, u"gender"_s},
                    {u"projected_count"_s, countCandidates(state, min, max, QJsonValue::Null)},
                    {u"patch"_s, QJsonObject{{u"gender_type"_s, QJsonValue::Null}}}});
  // Level 1 is the lowest, so nothing can be added below it. For a minimum of 4 the suggestion
  // names category 3, counts from 3 to the same maximum, and patches category_min to 3.
  if (min > 1)
    recommendations.append(
        QJsonObject{{u"label"_s, u"Sumar la %1ª categoría"_s.arg(min - 1)},
                    {u"kind"_s, u"category"_s},
                    {u"projected_count"_s, countCandidates(state, min - 1, max, gender)},
                    {u"patch"_s, QJsonObject{{u"category_min"_s, min - 1}}}});
  // The count equals the present one because the search does not look at dates. The new end is a
  // bare date without a time: an end on 2030-01-28 gives "2030-02-04".
  recommendations.append(QJsonObject{
      {u"label"_s, u"Extender una semana"_s},
      {u"kind"_s, u"dates"_s},
      {u"projected_count"_s, matching},
      {u"patch"_s, QJsonObject{{u"end_date"_s, end.date().addDays(7).toString(Qt::ISODate)}}}});
  // The counts by gender use the same levels but ignore the gender asked for, so both are filled
  // in even when the search was for one.
  return StandinResponse::json(
      200,
      QJsonObject{{u"matching"_s, matching},
                  {u"by_gender"_s,
                   QJsonObject{{u"masculino"_s, countCandidates(state, min, max, u"masculino"_s)},
                               {u"femenino"_s, countCandidates(state, min, max, u"femenino"_s)}}},
                  {u"recommendations"_s, recommendations}});
}

QString clubIdOf(const RouteContext &context) {
  return context.param(u"clubId"_s);
}
QString tournamentIdOf(const RouteContext &context) {
  return context.param(u"tournamentId"_s);
}

// Creates an open tournament together with its pairs. It goes through storeTournament and
// storeRegistration, so the defaults, the club check and the pair rules are the same as for the
// separate routes.
StandinResponse quickCreate(StandinState &state, const RouteContext &context) {
  const BodyReader body(context.body);
  const QJsonArray pairs = body.requiredArray(u"pairs"_s);
  const QString clubId = clubIdOf(context);
  // When the body has no settings the value is undefined, which QJsonObject leaves out, so the
  // empty default in storeTournament stays in place.
  QJsonObject tournament = storeTournament(state, clubId, context.userId,
                                           {{u"name"_s, body.requiredFilledText(u"name"_s)},
                                            {u"kind"_s, body.requiredText(u"kind"_s)},
                                            {u"settings"_s, body.object().value(u"settings"_s)},
                                            {u"status"_s, u"open"_s}});
  const QString id = tournament.value(u"id"_s).toString();
  int number = 0;
  for (const QJsonValue pair : pairs) {
    const QJsonObject names = pair.toObject();
    // Pairs are numbered by their position in the request, starting at 1, because the increment
    // comes before the use.
    QJsonObject registration{{u"payment_method"_s, u"cash"_s}, {u"pair_number"_s, ++number}};
    // Translates the request's names into those of a registration: "player1_user_id" becomes
    // "user_id", "player2_user_id" becomes "partner_user_id", and "player2_name" becomes
    // "partner_external_name". Only the holder's account key has no prefix, hence the separate
    // case below.
    for (const auto &[from, to] :
         {std::pair{u"player1"_s, u"holder"_s}, std::pair{u"player2"_s, u"partner"_s}}) {
      const QJsonValue user = names.value(from + u"_user_id"_s);
      const QJsonValue name = names.value(from + u"_name"_s);
      // An account wins over a name when both are sent. Both players are required here, unlike in
      // storeRegistration, where the partner may be missing.
      if (user.isString())
        registration.insert(to == u"holder"_s ? u"user_id"_s : u"partner_user_id"_s, user);
      else if (name.isString() && !name.toString().trimmed().isEmpty())
        registration.insert(to + u"_external_name"_s, name);
      else
        throw HttpError(422, u"Cada pareja lleva sus dos jugadores"_s);
    }
    storeRegistration(state, clubId, id, registration);
  }
  return StandinResponse::json(201, tournament);
}

StandinResponse updateTournament(StandinState &state, const RouteContext &context) {
  const BodyReader body(context.body);
  const QString clubId = clubIdOf(context);
  // The changes are collected in this copy and stored once at the end, so a key that fails its
  // check leaves the stored tournament as it was.
  QJsonObject tournament = requireTournament(state, clubId, tournamentIdOf(context));
  // The panel sends every key and null for those it leaves as they are.
  for (const Key &key : tournamentKeys) {
    if (body.has(key.name))
      tournament.insert(key.name, checked(body, key));
  }
  // A new kind sent without a format would otherwise keep the format of the old kind. Going from
  // "americano" to "league" sets "round_robin"; a request that leaves the kind alone leaves the
  // format alone too.
  if (body.has(u"kind"_s) && !body.has(u"format"_s))
    tournament.insert(u"format"_s, formatFor(tournament.value(u"kind"_s).toString()));
  // The result is dereferenced without a test, which rests on requireTournament having found the
  // record above.
  return StandinResponse::json(
      200, *state.store.replace(tournamentsOf(clubId), tournamentIdOf(context), tournament));
}

StandinResponse adminRegister(StandinState &state, const RouteContext &context) {
  return StandinResponse::json(201,
                               storeRegistration(state, clubIdOf(context), tournamentIdOf(context),
                                                 BodyReader(context.body).object()));
}

// The registration is marked, not removed. storeRegistration numbers new pair ids from the length
// of the list, so taking a record out would let a later pair get an id already in use. Once
// cancelled it no longer counts as active, which frees its place and its pair number.
StandinResponse cancelRegistration(StandinState &state, const RouteContext &context) {
  const QString path = partOf(clubIdOf(context), tournamentIdOf(context), u"registrations"_s);
  requireTournament(state, clubIdOf(context), tournamentIdOf(context));
  const auto registration = state.store.get(path, context.param(u"registrationId"_s));
  if (!registration)
    throw HttpError(404, u"No se encontró la inscripción"_s);
  if (!active(*registration))
    throw HttpError(409, u"La inscripción ya estaba dada de baja"_s);
  return StandinResponse::json(
      200, *state.store.merge(path, context.param(u"registrationId"_s),
                              {{u"status"_s, u"cancelled"_s}, {u"cancelled_at"_s, nowIso()}}));
}

StandinResponse generatePlayoff(StandinState &state, const RouteContext &context) {
  const QString clubId = clubIdOf(context);
  const QString id = tournamentIdOf(context);
  const QJsonObject tournament = requireTournament(state, clubId, id);
  // Without stored groups an empty list goes to drawPlayoff, so the decision on what can be drawn
  // stays there.
  const QJsonObject groups =
      state.store.document(partOf(clubId, id, u"groups"_s)).value_or(QJsonObject{});
  // Drawn before anything is written: when drawPlayoff refuses because a group match is still
  // open, the store is unchanged.
  const tournament_play::Draw draw =
      tournament_play::drawPlayoff(tournament, groups.value(u"groups"_s).toArray(),
                                   state.store.list(partOf(clubId, id, u"matches"_s)),
                                   state.store.list(partOf(clubId, id, u"registrations"_s)));
  // From here on the bracket route has something to answer with, as it gives a 404 while this
  // document is missing.
  state.store.setDocument(partOf(clubId, id, u"bracket"_s), draw.bracket);
  return StandinResponse::json(200, storeMatches(state, clubId, id, draw.matches));
}

// Takes the draw back while nothing was played: its matches go and their slots are free.
StandinResponse reschedule(StandinState &state, const RouteContext &context) {
  const QString clubId = clubIdOf(context);
  const QString id = tournamentIdOf(context);
  requireTournament(state, clubId, id);
  const QList<QJsonObject> matches = state.store.list(partOf(clubId, id, u"matches"_s));
  for (const QJsonObject &match : matches) {
    // An array of sets is the mark of a played match. The loop runs through all the matches before
    // the first write, so a refusal changes nothing.
    if (match.value(u"sets"_s).isArray())
      throw HttpError(409, u"Ya hay resultados cargados: no se puede volver a armar el cuadro"_s);
  }
  QList<QJsonObject> slotList = state.store.list(partOf(clubId, id, u"slots"_s));
  int freed = 0;
  for (QJsonObject &slot : slotList) {
    // Goes by the slot_id that linkSlots put on the match, not by the label, so a label that no
    // drawn match took stays on its slot.
    const bool held = std::any_of(matches.begin(), matches.end(), [&](const QJsonObject &m) {
      return m.value(u"slot_id"_s) == slot.value(u"id"_s);
    });
    if (held) {
      // A new draw can use the same round labels again. Left in place, the old label would put the
      // new match into this slot through linkSlots.
      slot.insert(u"tournament_round_label"_s, QJsonValue::Null);
      ++freed;
    }
  }
  state.store.replaceAll(partOf(clubId, id, u"slots"_s), slotList);
  state.store.replaceAll(partOf(clubId, id, u"matches"_s), {});
  // With both documents gone the groups and bracket routes answer 404 again, as before the first
  // draw. The empty match list is what lets scheduleStoredTournament draw once more.
  state.store.removeDocument(partOf(clubId, id, u"groups"_s));
  state.store.removeDocument(partOf(clubId, id, u"bracket"_s));
  state.store.merge(tournamentsOf(clubId), id, {{u"status"_s, u"open"_s}});
  return StandinResponse::json(
      200, QJsonObject{{u"removed_matches"_s, matches.size()}, {u"freed_slots"_s, freed}});
}

// Moves a slot in time and, if asked, to another court. It makes all its checks before the first
// write, and the label stays on the slot, so the match moves along with it.
StandinResponse rescheduleSlot(StandinState &state, const RouteContext &context) {
  const QString clubId = clubIdOf(context);
  const QString id = tournamentIdOf(context);
  const QString slotId = context.param(u"slotId"_s);
  requireTournament(state, clubId, id);
  QJsonObject slot = requireSlot(state, clubId, id, slotId);
  const BodyReader body(context.body);
  const QDateTime start = requireTime(body.object().value(u"starts_at"_s), u"starts_at"_s);
  const QDateTime end = requireTime(body.object().value(u"ends_at"_s), u"ends_at"_s);
  if (end <= start)
    throw HttpError(422, u"El turno debe terminar después de empezar"_s);
  // Without a court in the body the slot stays on its own, and that court still goes through the
  // two checks below.
  const QString court =
      body.optionalText(u"court_id"_s).value_or(slot.value(u"court_id"_s).toString());
  courtName(state, clubId, court);
  // The slot's own id is passed as the exception, so its new time may overlap its old one.
  if (courtTaken(state, clubId, court, start, end, slotId))
    throw HttpError(409, u"La cancha ya está ocupada en ese horario"_s);
  // Stored in UTC whatever zone was sent. The slots route sorts these texts as they are, which
  // works as long as every writer of slots uses the same form.
  slot.insert(u"starts_at"_s, isoUtc(start));
  slot.insert(u"ends_at"_s, isoUtc(end));
  slot.insert(u"court_id"_s, court);
  state.store.replace(partOf(clubId, id, u"slots"_s), slotId, slot);
  // The matches keep their own copy of time and court, so they have to be linked again or they
  // would show the old ones.
  linkSlots(state, clubId, id);
  return StandinResponse::json(200, requireSlot(state, clubId, id, slotId));
}

// For the routes that change or delete a story, where a missing one is a 404. The GET route reads
// the document itself because there no story is a normal answer.
QJsonObject storyOf(const StandinState &state, const RouteContext &context) {
  const auto story =
      state.store.document(partOf(clubIdOf(context), tournamentIdOf(context), u"story"_s));
  if (!story)
    throw HttpError(404, u"El torneo no tiene historia"_s);
  return *story;
}

// Recovers the file's name from the public address uploadStory wrote: what follows publicBase and
// "/media/" is the name addFile returned. An address that starts otherwise is left alone, since it
// does not point to a file of this store.
void dropStoryFile(StandinState &state, const QJsonObject &story) {
  const QString prefix = state.publicBase + u"/media/"_s;
  const QString url = story.value(u"image_url"_s).toString();
  if (url.startsWith(prefix))
    state.store.removeFile(url.mid(prefix.size()));
}

// The request body is the image itself, so the options that go with it come in the query. A
// tournament has one story, and a new upload takes the place of the earlier one.
StandinResponse uploadStory(StandinState &state, const RouteContext &context) {
  const QString clubId = clubIdOf(context);
  const QString id = tournamentIdOf(context);
  requireTournament(state, clubId, id);
  if (context.request.body.isEmpty())
    throw HttpError(422, u"La imagen llegó vacía"_s);
  // Query values are text, so the two spellings are checked by hand. Leaving the option out counts
  // as true, because the story below compares with "false" alone.
  const QString only = context.request.queryValue(u"only_involved_categories"_s);
  if (!only.isEmpty() && only != u"true"_s && only != u"false"_s)
    throw HttpError(422, u"\"only_involved_categories\" va como true o false"_s);
  const QString path = partOf(clubId, id, u"story"_s);
  // Waits until the checks above have passed, so a refused upload leaves the earlier story and its
  // image as they were. It also has to come before setDocument, which replaces the address the old
  // file is found by.
  if (const auto earlier = state.store.document(path))
    dropStoryFile(state, *earlier);
  const QString mode = context.request.queryValue(u"audience_mode"_s);
  const QString gender = context.request.queryValue(u"audience_gender"_s);
  const QString now = nowIso();
  // The id follows from the tournament, so a second upload keeps it, while created_at starts anew.
  const QJsonObject story{
      {u"id"_s, id + u"-story"_s},
      {u"tournament_id"_s, id},
      {u"image_url"_s, state.publicBase + u"/media/"_s + state.store.addFile(context.request.body)},
      {u"only_involved_categories"_s, only != u"false"_s},
      {u"audience_mode"_s, mode.isEmpty() ? u"auto"_s : mode},
      {u"audience_gender"_s, gender.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(gender)},
      {u"audience_min_category"_s, QJsonValue::Null},
      {u"audience_max_category"_s, QJsonValue::Null},
      {u"created_at"_s, now},
      {u"updated_at"_s, now}};
  state.store.setDocument(path, story);
  return StandinResponse::json(200, story);
}

// Starts from the stored story and changes just the keys that were sent; the image is not touched.
// It is stored once at the end, so a bad value halfway leaves the story as it was.
StandinResponse updateStory(StandinState &state, const RouteContext &context) {
  QJsonObject story = storyOf(state, context);
  const BodyReader body(context.body);
  if (const auto only = body.optionalBool(u"only_involved_categories"_s))
    story.insert(u"only_involved_categories"_s, *only);
  if (const auto mode = body.optionalText(u"audience_mode"_s)) {
    if (*mode != u"auto"_s && *mode != u"custom"_s)
      throw HttpError(422, u"\"audience_mode\" es auto o custom"_s);
    story.insert(u"audience_mode"_s, *mode);
  }
  // Present as null clears the value; absent keeps it.
  for (const QString &key : {u"audience_gender"_s})
    if (body.contains(key))
      story.insert(key, body.textOrNull(key));
  for (const QString &key : {u"audience_min_category"_s, u"audience_max_category"_s}) {
    if (body.contains(key)) {
      // contains is true for a null as well; optionalInteger then has no value to give, and null
      // is stored to remove the limit.
      const std::optional<qint64> value = body.optionalInteger(key);
      story.insert(key, value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null));
    }
  }
  story.insert(u"updated_at"_s, nowIso());
  state.store.setDocument(partOf(clubIdOf(context), tournamentIdOf(context), u"story"_s), story);
  return StandinResponse::json(200, story);
}

// Points by placement, with the winner at index 0. Placements 3 and 4 both give 360, as two losing
// semifinalists would get; a placement past the end of the list gets the fallback in
// upsertStandings.
const QList<int> placementPoints{1000, 600, 360, 360, 180};

// Takes the final table as a whole: pairs left out of the request drop out of the standings, and
// an empty list clears them. Two pairs may have the same placement, but one pair may not appear
// twice.
StandinResponse upsertStandings(StandinState &state, const RouteContext &context) {
  const QString clubId = clubIdOf(context);
  const QString id = tournamentIdOf(context);
  requireTournament(state, clubId, id);
  QList<QJsonObject> entries;
  QSet<QString> seen;
  int number = 0;
  for (const QJsonValue value : BodyReader(context.body).requiredArray(u"entries"_s)) {
    // An entry that is not an object becomes an empty one and is refused below for its missing
    // pair_id.
    const QJsonObject entry = value.toObject();
    const QString pair = entry.value(u"pair_id"_s).toString();
    const QJsonValue placement = entry.value(u"placement"_s);
    if (pair.isEmpty() || !isJsonInteger(placement) || placement.toInt() < 1)
      throw HttpError(422, u"Cada puesto lleva \"pair_id\" y un \"placement\" desde 1"_s);
    if (seen.contains(pair))
      throw HttpError(422, u"La pareja %1 figura dos veces"_s.arg(pair));
    seen.insert(pair);
    // The index is the placement less one: 1 gives 1000, 5 gives 180, and 6 looks past the end and
    // gets 90. The check for at least 1 keeps the index from going negative. The number in the id
    // is the place in the request, so it does not identify a pair from one save to the next.
    entries.append(
        withTournament({{u"id"_s, u"%1-standing-%2"_s.arg(id).arg(++number)},
                        {u"pair_id"_s, pair},
                        {u"placement"_s, placement},
                        {u"points_awarded"_s, placementPoints.value(placement.toInt() - 1, 90)},
                        {u"created_at"_s, nowIso()}},
                       clubId, id));
  }
  // Reached once every entry has passed, so a bad one leaves the earlier standings in place.
  state.store.replaceAll(partOf(clubId, id, u"standings"_s), entries);
  return StandinResponse::json(200, listJson(entries));
}

// A read of what the tournament's matches add up to.
void addComputed(ServiceRouteTable &routes, StandinState &state, const QString &part,
                 const std::function<QJsonObject(const QJsonObject &, StandinState &,
                                                 const QString &, const QString &)> &answer) {
  // The answer is captured by value because the parameter is a reference that may end with this
  // call, while the handler runs later. The state is captured by reference and must outlive the
  // routes. An unknown tournament is refused before the answer is asked for.
  addAction(routes, u"GET"_s, one + u'/' + part, [&state, answer](RouteContext &context) {
    const QString clubId = clubIdOf(context);
    const QString id = tournamentIdOf(context);
    return StandinResponse::json(200,
                                 answer(requireTournament(state, clubId, id), state, clubId, id));
  });
}

QList<QJsonObject> matchesOf(const StandinState &state, const QString &clubId, const QString &id) {
  return state.store.list(partOf(clubId, id, u"matches"_s));
}
QList<QJsonObject> registrationsOf(const StandinState &state, const QString &clubId,
                                   const QString &id) {
  return state.store.list(partOf(clubId, id, u"registrations"_s));
}

} // namespace

// Begins with a full set of defaults and lays the known keys of the request over them, so a stored
// tournament has its fields even when only name and kind were sent. The create route and
// quickCreate both come through here.
QJsonObject storeTournament(StandinState &state, const QString &clubId, const QString &userId,
                            const QJsonObject &fields) {
  const BodyReader body(fields);
  body.requiredFilledText(u"name"_s);
  body.requiredText(u"kind"_s);
  // Owner, club name and the rest are set here, not taken from the body. The club is looked up
  // while this is built, before anything is stored.
  QJsonObject tournament{{u"club_id"_s, clubId},
                         {u"club_name"_s, requireClub(state.store, clubId).value(u"name"_s)},
                         {u"settings"_s, QJsonObject{}},
                         {u"status"_s, u"draft"_s},
                         {u"category_mode"_s, u"single"_s},
                         {u"min_category_level"_s, 1},
                         {u"max_category_level"_s, 8},
                         {u"category_sum"_s, QJsonValue::Null},
                         {u"gender_type"_s, QJsonValue::Null},
                         {u"starts_at"_s, QJsonValue::Null},
                         {u"ends_at"_s, QJsonValue::Null},
                         {u"inscription_deadline"_s, QJsonValue::Null},
                         {u"max_pairs"_s, QJsonValue::Null},
                         {u"allow_solo_registration"_s, true},
                         {u"match_duration_minutes"_s, 90},
                         {u"scheduling_mode"_s, u"rigid"_s},
                         {u"price_per_pair_cents"_s, QJsonValue::Null},
                         {u"price_per_player_cents"_s, QJsonValue::Null},
                         {u"currency"_s, u"ARS"_s},
                         {u"prizes"_s, QJsonArray{}},
                         {u"modality"_s, u"parejas"_s},
                         {u"sport"_s, u"padel"_s},
                         {u"selected_proposal_id"_s, QJsonValue::Null},
                         {u"created_by_user_id"_s, userId},
                         {u"waitlist_enabled"_s, true},
                         {u"waitlist_offer_ttl_minutes"_s, 120},
                         {u"checkin_opens_minutes_before"_s, 120},
                         {u"checkin_closes_minutes_before"_s, 0}};
  for (const Key &key : tournamentKeys) {
    // Absent and null differ here: without max_category_level the default 8 stays, but an explicit
    // null replaces it with null. Present values go through checked() first. updateTournament
    // treats null the other way and skips it.
    if (body.contains(key.name))
      tournament.insert(key.name, body.has(key.name) ? checked(body, key) : QJsonValue::Null);
  }
  // There is no default for the format above, so it is worked out from the kind; an explicit null
  // counts as not given.
  if (!body.has(u"format"_s))
    tournament.insert(u"format"_s, formatFor(tournament.value(u"kind"_s).toString()));
  return state.store.insert(tournamentsOf(clubId), tournament, clubId + u"-tournament"_s);
}

// Registers a pair, a lone player waiting for a partner, or one americano player. It is the common
// way in for the panel's registration and for quickCreate, and it makes its checks before it
// stores anything.
QJsonObject storeRegistration(StandinState &state, const QString &clubId,
                              const QString &tournamentId, const QJsonObject &fields) {
  const QJsonObject tournament = requireTournament(state, clubId, tournamentId);
  const BodyReader body(fields);
  const QString path = partOf(clubId, tournamentId, u"registrations"_s);
  const QList<QJsonObject> existing = state.store.list(path);
  const bool americano = tournament.value(u"kind"_s).toString() == u"americano"_s;
  const QString paymentMethod = body.requiredFilledText(u"payment_method"_s);
  // Gives the account id, or null, together with the label to show. An account comes first and
  // must belong to a player of the club, whose display name becomes the label; otherwise the
  // trimmed name is the label. A missing partner gives null and an empty label.
  const auto person = [&](const QString &userKey, const QString &nameKey, bool required) {
    if (const auto user = body.optionalText(userKey))
      return std::pair(QJsonValue(*user),
                       playerOf(state, clubId, *user).value(u"display_name"_s).toString());
    const QString name = body.optionalText(nameKey).value_or(QString()).trimmed();
    if (name.isEmpty() && required)
      throw HttpError(422, u"Indicá quién se anota: un jugador del club o su nombre"_s);
    return std::pair(QJsonValue(QJsonValue::Null), name);
  };
  // Not const, unlike the partner below, because an americano guest gets an id further down.
  auto [holder, holderLabel] = person(u"user_id"_s, u"holder_external_name"_s, true);
  const auto [partner, partnerLabel] =
      person(u"partner_user_id"_s, u"partner_external_name"_s, false);
  // Cancelled and excluded registrations do not use up the quota: with max_pairs at 16, fifteen
  // active and three cancelled still leave room for one.
  const int taken = int(std::count_if(existing.begin(), existing.end(), active));
  // A null max_pairs is not a number, which makes the test false and the tournament unlimited.
  if (tournament.value(u"max_pairs"_s).isDouble() &&
      taken >= tournament.value(u"max_pairs"_s).toInt())
    throw HttpError(409, u"El torneo ya tiene el cupo completo"_s);
  const std::optional<qint64> number = body.optionalInteger(u"pair_number"_s);
  if (number && *number < 1)
    throw HttpError(422, u"El número de pareja va desde 1"_s);
  // Only active registrations hold a number, so that of a cancelled pair can be given out again. A
  // registration without one reads as 0, which cannot match because numbers start at 1.
  if (number && std::any_of(existing.begin(), existing.end(), [&](const QJsonObject &r) {
        return active(r) && r.value(u"pair_number"_s).toInteger() == *number;
      }))
    throw HttpError(409, u"El número de pareja %1 ya está tomado"_s.arg(*number));
  // Counts cancelled registrations too. With five stored and two of them cancelled, the next pair
  // gets "-pair-6"; counting the active ones would give 4 again and repeat an id. This holds as
  // long as registrations are cancelled and not deleted.
  const int count = int(existing.size()) + 1;
  // Americano players play on their own; someone without an account still needs an id there.
  if (americano && holder.isNull())
    holder = u"%1-guest-%2"_s.arg(tournamentId).arg(count);
  // An americano player is complete alone; in the other kinds a registration without a partner is
  // stored as looking for one.
  const bool paired = americano || !partnerLabel.isEmpty();
  // An americano registration has no pair_id, so its user_id has to identify it, which is what the
  // guest id above is for. The null fields are written out so that a registration has the same
  // keys from the start.
  QJsonObject registration{
      {u"pair_id"_s, americano ? QJsonValue(QJsonValue::Null)
                               : QJsonValue(u"%1-pair-%2"_s.arg(tournamentId).arg(count))},
      {u"user_id"_s, holder},
      {u"partner_user_id"_s, partner},
      {u"status"_s, paired ? u"registered"_s : u"looking_for_partner"_s},
      {u"pair_number"_s, number ? QJsonValue(*number) : QJsonValue(QJsonValue::Null)},
      {u"holder_label"_s, holderLabel},
      {u"partner_label"_s,
       partnerLabel.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(partnerLabel)},
      {u"group_window_prefs"_s, fields.value(u"group_window_prefs"_s).isObject()
                                    ? fields.value(u"group_window_prefs"_s)
                                    : QJsonValue(QJsonValue::Null)},
      {u"payment_method"_s, paymentMethod},
      {u"registered_at"_s, nowIso()},
      {u"slot_id"_s, QJsonValue::Null},
      {u"cancelled_at"_s, QJsonValue::Null},
      {u"cancellation_reason"_s, QJsonValue::Null},
      {u"offer_expires_at"_s, QJsonValue::Null},
      {u"promoted_at"_s, QJsonValue::Null},
      {u"checked_in_at"_s, QJsonValue::Null},
      {u"priority_score"_s, QJsonValue::Null},
      {u"waitlist_position"_s, QJsonValue::Null}};
  return state.store.insert(path, withTournament(registration, clubId, tournamentId),
                            tournamentId + u"-registration"_s);
}

// Draws the tournament and stores what came out: groups and bracket as documents, matches as a
// list. Slots that were labelled before the draw are picked up at the end, when storeMatches links
// them.
QJsonArray scheduleStoredTournament(StandinState &state, const QString &clubId,
                                    const QString &tournamentId) {
  const QJsonObject tournament = requireTournament(state, clubId, tournamentId);
  // A second draw would add its matches to the first. reschedule empties the list, and that is the
  // way past this check.
  if (!matchesOf(state, clubId, tournamentId).isEmpty())
    throw HttpError(409,
                    u"El torneo ya tiene el cuadro armado; reprogramalo para armarlo de nuevo"_s);
  // Runs ahead of the writes, so too few registrations end in an error with nothing stored.
  const tournament_play::Draw draw =
      tournament_play::drawTournament(tournament, registrationsOf(state, clubId, tournamentId));
  // Each document is stored only when the draw has that part, because the groups and bracket
  // routes take its absence to mean there is nothing to show.
  if (!draw.groups.isEmpty())
    state.store.setDocument(partOf(clubId, tournamentId, u"groups"_s),
                            {{u"groups"_s, draw.groups}});
  if (!draw.bracket.isEmpty())
    state.store.setDocument(partOf(clubId, tournamentId, u"bracket"_s), draw.bracket);
  state.store.merge(tournamentsOf(clubId), tournamentId, {{u"status"_s, u"scheduled"_s}});
  return storeMatches(state, clubId, tournamentId, draw.matches);
}

// Fills a time window with free slots on each court asked for, leaving out times when the court is
// taken, and answers with the new slots alone. They start without a label, so no match is linked
// until one is assigned.
QJsonArray generateStoredSlots(StandinState &state, const QString &clubId,
                               const QString &tournamentId, const QJsonObject &fields) {
  requireTournament(state, clubId, tournamentId);
  const BodyReader body(fields);
  const QDateTime from = requireTime(fields.value(u"window_starts_at"_s), u"window_starts_at"_s);
  const QDateTime to = requireTime(fields.value(u"window_ends_at"_s), u"window_ends_at"_s);
  const qint64 minutes = body.requiredInteger(u"match_duration_minutes"_s);
  const qint64 buffer = body.optionalInteger(u"buffer_minutes"_s).value_or(0);
  if (minutes < 10 || minutes > 600 || buffer < 0 || buffer > 600)
    throw HttpError(422, u"La duración del partido va de 10 a 600 minutos"_s);
  // The limit is 604800 seconds, and a window of exactly one week still passes. Together with the
  // minimum of ten minutes it bounds how many slots one request can create.
  if (to <= from || from.secsTo(to) > 7 * 24 * 3600)
    throw HttpError(422, u"La ventana va de su inicio a su fin, en no más de una semana"_s);
  QStringList courts;
  for (const QJsonValue court : body.requiredArray(u"court_ids"_s)) {
    if (!court.isString())
      throw HttpError(422, u"\"court_ids\" es una lista de canchas"_s);
    // All the courts are checked in this first loop, before the second one stores anything, so an
    // unknown court cannot leave half the slots behind.
    courtName(state, clubId, court.toString());
    courts.append(court.toString());
  }
  const QString path = partOf(clubId, tournamentId, u"slots"_s);
  QJsonArray created;
  for (const QString &court : courts) {
    // The match must fit in the window, its buffer need not. From 10:00 to 14:00 with 90 minutes
    // and a buffer of 15, slots start at 10:00 and 11:45; the next would run from 13:30 to 15:00
    // and ends the loop.
    for (QDateTime start = from; start.addSecs(minutes * 60) <= to;
         start = start.addSecs((minutes + buffer) * 60)) {
      const QDateTime end = start.addSecs(minutes * 60);
      // A taken time is skipped and the next try is a full step later, not at the moment the court
      // comes free. A court listed twice gets no second set, because the slots just stored already
      // count as taken.
      if (courtTaken(state, clubId, court, start, end))
        continue;
      created.append(
          state.store.insert(path,
                             withTournament({{u"court_id"_s, court},
                                             {u"starts_at"_s, isoUtc(start)},
                                             {u"ends_at"_s, isoUtc(end)},
                                             {u"tournament_round_label"_s, QJsonValue::Null}},
                                            clubId, tournamentId),
                             tournamentId + u"-slot"_s));
    }
  }
  return created;
}

// Puts a match label on a slot, or takes it off when the label is null. The label is not compared
// with the matches, so a slot can be reserved before the draw and linked once the match exists.
QJsonObject storeSlotLabel(StandinState &state, const QString &clubId, const QString &tournamentId,
                           const QString &slotId, const QJsonValue &label) {
  requireTournament(state, clubId, tournamentId);
  requireSlot(state, clubId, tournamentId, slotId);
  const QString path = partOf(clubId, tournamentId, u"slots"_s);
  // Keeps a label on one slot at most, which linkSlots relies on. The slot itself is left out of
  // the search so that giving it the same label again is no conflict; null is not checked, since
  // many slots may be free.
  if (label.isString()) {
    for (const QJsonObject &slot : state.store.list(path)) {
      if (slot.value(u"id"_s).toString() != slotId &&
          slot.value(u"tournament_round_label"_s) == label)
        throw HttpError(409, u"El partido %1 ya tiene cancha y horario"_s.arg(label.toString()));
    }
  }
  state.store.merge(path, slotId, {{u"tournament_round_label"_s, label}});
  linkSlots(state, clubId, tournamentId);
  return requireSlot(state, clubId, tournamentId, slotId);
}

// Enters a result and carries its effects through: the match is scored, its winner moves on, and
// the tournament's status follows. The work is done on one copy of the match list, which is
// written back whole.
QJsonObject storeMatchResult(StandinState &state, const QString &clubId,
                             const QString &tournamentId, const QString &matchId,
                             const QJsonObject &fields) {
  const QJsonObject tournament = requireTournament(state, clubId, tournamentId);
  const BodyReader body(fields);
  const QString path = partOf(clubId, tournamentId, u"matches"_s);
  QList<QJsonObject> matches = state.store.list(path);
  const auto at = std::find_if(matches.begin(), matches.end(), [&](const QJsonObject &m) {
    return m.value(u"id"_s).toString() == matchId;
  });
  if (at == matches.end())
    throw HttpError(404, u"No se encontró el partido"_s);
  const bool americano = tournament.value(u"kind"_s).toString() == u"americano"_s;
  // Ties are accepted for an americano alone. Sets that do not decide the match make withResult
  // throw, before the list has changed.
  QJsonObject match = tournament_play::withResult(*at, body.requiredArray(u"sets"_s), americano);
  const std::optional<qint64> duration = body.optionalInteger(u"duration_minutes"_s);
  match.insert(u"duration_minutes"_s, duration ? QJsonValue(*duration) : QJsonValue::Null);
  // Without a time, or with null, the match counts as played now. A time that was sent is stored
  // in UTC.
  match.insert(u"played_at"_s,
               body.has(u"played_at"_s)
                   ? isoUtc(requireTime(fields.value(u"played_at"_s), u"played_at"_s))
                   : nowIso());
  *at = match;
  // Needs the decided match, and works on the list that already contains it. The indexes it
  // returns are not needed because the whole list is stored next. playedOut has to look at the
  // list after this step, when the following matches have their players.
  tournament_play::advance(matches, match);
  state.store.replaceAll(path, matches);
  // The last result closes the tournament, as the service does.
  state.store.merge(
      tournamentsOf(clubId), tournamentId,
      {{u"status"_s,
        tournament_play::playedOut(tournament, matches) ? u"finished"_s : u"in_progress"_s}});
  return match;
}

// Binds paths to the handlers above. The lambdas keep a reference to the state, so it must live as
// long as the routes do. Handlers that need no more than a line or two are written in place; reads
// check the tournament first, so an unknown one is a 404 and not an empty list.
void addTournamentRoutes(ServiceRouteTable &routes, StandinState &state) {
  addAction(routes, u"GET"_s, base, [&state](RouteContext &context) {
    return StandinResponse::json(200, listJson(state.store.list(tournamentsOf(clubIdOf(context)))));
  });
  addAction(routes, u"POST"_s, base, [&state](RouteContext &context) {
    return StandinResponse::json(201, storeTournament(state, clubIdOf(context), context.userId,
                                                      BodyReader(context.body).object()));
  });
  addAction(routes, u"POST"_s, base + u"/quick-create"_s,
            [&state](RouteContext &context) { return quickCreate(state, context); });
  addAction(routes, u"POST"_s, base + u"/candidates"_s,
            [&state](RouteContext &context) { return candidates(state, context); });
  addAction(routes, u"PUT"_s, one,
            [&state](RouteContext &context) { return updateTournament(state, context); });
  addAction(routes, u"DELETE"_s, one, [&state](RouteContext &context) {
    const QString clubId = clubIdOf(context);
    const QString id = tournamentIdOf(context);
    requireTournament(state, clubId, id);
    state.store.remove(tournamentsOf(clubId), id);
    // Removing the record does not touch the parts, which have paths of their own. This takes the
    // lists and documents below the tournament with it.
    state.store.removeTree(clubPath(clubId, u"tournaments/"_s + id));
    return StandinResponse::noContent();
  });

  addAction(routes, u"GET"_s, one + u"/registrations"_s, [&state](RouteContext &context) {
    requireTournament(state, clubIdOf(context), tournamentIdOf(context));
    return StandinResponse::json(
        200, listJson(registrationsOf(state, clubIdOf(context), tournamentIdOf(context))));
  });
  addAction(routes, u"POST"_s, one + u"/admin-register"_s,
            [&state](RouteContext &context) { return adminRegister(state, context); });
  addAction(routes, u"POST"_s, one + u"/registrations/{registrationId}/cancel"_s,
            [&state](RouteContext &context) { return cancelRegistration(state, context); });

  addAction(routes, u"GET"_s, one + u"/matches"_s, [&state](RouteContext &context) {
    requireTournament(state, clubIdOf(context), tournamentIdOf(context));
    return StandinResponse::json(
        200, listJson(matchesOf(state, clubIdOf(context), tournamentIdOf(context))));
  });
  addAction(routes, u"POST"_s, one + u"/schedule"_s, [&state](RouteContext &context) {
    return StandinResponse::json(
        200, scheduleStoredTournament(state, clubIdOf(context), tournamentIdOf(context)));
  });
  addAction(routes, u"POST"_s, one + u"/playoff/generate"_s,
            [&state](RouteContext &context) { return generatePlayoff(state, context); });
  addAction(routes, u"POST"_s, one + u"/reschedule"_s,
            [&state](RouteContext &context) { return reschedule(state, context); });
  addAction(
      routes, u"POST"_s, one + u"/matches/{matchId}/result"_s, [&state](RouteContext &context) {
        return StandinResponse::json(
            200, storeMatchResult(state, clubIdOf(context), tournamentIdOf(context),
                                  context.param(u"matchId"_s), BodyReader(context.body).object()));
      });

  addComputed(
      routes, state, u"groups"_s,
      [](const QJsonObject &tournament, StandinState &s, const QString &clubId, const QString &id) {
        // As the service does: before the draw there are no groups to answer with.
        const std::optional<QJsonObject> groups = s.store.document(partOf(clubId, id, u"groups"_s));
        if (!groups)
          throw HttpError(404, u"Todavía no se armaron los grupos de este torneo"_s);
        return tournament_play::groupsAnswer(tournament, groups->value(u"groups"_s).toArray(),
                                             matchesOf(s, clubId, id),
                                             registrationsOf(s, clubId, id));
      });
  addComputed(
      routes, state, u"bracket"_s,
      [](const QJsonObject &tournament, StandinState &s, const QString &clubId, const QString &id) {
        // As the service does: before the draw there is no bracket to answer with, and the
        // tournament page explains the failure.
        const std::optional<QJsonObject> bracket =
            s.store.document(partOf(clubId, id, u"bracket"_s));
        if (!bracket)
          throw HttpError(404, u"Todavía no se armó el cuadro de este torneo"_s);
        return tournament_play::bracketAnswer(tournament, *bracket, matchesOf(s, clubId, id),
                                              registrationsOf(s, clubId, id));
      });
  // Unlike groups and bracket, this table and the americano one need no stored draw document.
  // Before the draw they are computed over an empty list of matches instead of answering 404.
  addComputed(
      routes, state, u"league-standings"_s,
      [](const QJsonObject &tournament, StandinState &s, const QString &clubId, const QString &id) {
        return tournament_play::leagueAnswer(tournament, matchesOf(s, clubId, id),
                                             registrationsOf(s, clubId, id));
      });
  addComputed(
      routes, state, u"americano-standings"_s,
      [](const QJsonObject &tournament, StandinState &s, const QString &clubId, const QString &id) {
        return tournament_play::americanoAnswer(tournament, matchesOf(s, clubId, id),
                                                registrationsOf(s, clubId, id));
      });

  // These are the placements saved with the PUT below, not a table computed from the matches.
  addAction(routes, u"GET"_s, one + u"/standings"_s, [&state](RouteContext &context) {
    requireTournament(state, clubIdOf(context), tournamentIdOf(context));
    return StandinResponse::json(
        200, listJson(state.store.list(
                 partOf(clubIdOf(context), tournamentIdOf(context), u"standings"_s))));
  });
  addAction(routes, u"PUT"_s, one + u"/standings"_s,
            [&state](RouteContext &context) { return upsertStandings(state, context); });

  addAction(routes, u"GET"_s, one + u"/slots"_s, [&state](RouteContext &context) {
    requireTournament(state, clubIdOf(context), tournamentIdOf(context));
    QList<QJsonObject> slotList =
        state.store.list(partOf(clubIdOf(context), tournamentIdOf(context), u"slots"_s));
    // Comparing texts gives time order because slots are stored through isoUtc in one form. The
    // sort is stable, so slots that start together on different courts stay in the order they were
    // stored.
    std::stable_sort(
        slotList.begin(), slotList.end(), [](const QJsonObject &a, const QJsonObject &b) {
          return a.value(u"starts_at"_s).toString() < b.value(u"starts_at"_s).toString();
        });
    return StandinResponse::json(200, listJson(slotList));
  });
  addAction(routes, u"POST"_s, one + u"/slots/generate-v2"_s, [&state](RouteContext &context) {
    return StandinResponse::json(200, generateStoredSlots(state, clubIdOf(context),
                                                          tournamentIdOf(context),
                                                          BodyReader(context.body).object()));
  });
  addAction(routes, u"PATCH"_s, one + u"/slots/{slotId}/assign"_s, [&state](RouteContext &context) {
    // Trimmed because linkSlots compares labels exactly: a stray space would leave the match
    // without its slot.
    const QString label = BodyReader(context.body).requiredFilledText(u"round_label"_s).trimmed();
    return StandinResponse::json(200,
                                 storeSlotLabel(state, clubIdOf(context), tournamentIdOf(context),
                                                context.param(u"slotId"_s), label));
  });
  // A null label frees the slot, and the linking that follows clears time and court from the match
  // that had it.
  addAction(routes, u"PATCH"_s, one + u"/slots/{slotId}/unassign"_s,
            [&state](RouteContext &context) {
              return StandinResponse::json(
                  200, storeSlotLabel(state, clubIdOf(context), tournamentIdOf(context),
                                      context.param(u"slotId"_s), QJsonValue::Null));
            });
  addAction(routes, u"PATCH"_s, one + u"/slots/{slotId}/reschedule"_s,
            [&state](RouteContext &context) { return rescheduleSlot(state, context); });
  addAction(routes, u"DELETE"_s, one + u"/slots/{slotId}"_s, [&state](RouteContext &context) {
    const QString clubId = clubIdOf(context);
    const QString id = tournamentIdOf(context);
    requireTournament(state, clubId, id);
    if (!state.store.remove(partOf(clubId, id, u"slots"_s), context.param(u"slotId"_s)))
      throw HttpError(404, u"No se encontró el turno"_s);
    // The match that used the slot still has a copy of its time and court; linking again sets them
    // to null.
    linkSlots(state, clubId, id);
    return StandinResponse::noContent();
  });

  addAction(routes, u"GET"_s, one + u"/announcements"_s, [&state](RouteContext &context) {
    requireTournament(state, clubIdOf(context), tournamentIdOf(context));
    QList<QJsonObject> posted =
        state.store.list(partOf(clubIdOf(context), tournamentIdOf(context), u"announcements"_s));
    std::reverse(posted.begin(), posted.end()); // newest first
    return StandinResponse::json(200, listJson(posted));
  });
  addAction(routes, u"POST"_s, one + u"/announcements"_s, [&state](RouteContext &context) {
    const QString clubId = clubIdOf(context);
    const QString id = tournamentIdOf(context);
    requireTournament(state, clubId, id);
    const QString text = BodyReader(context.body).requiredFilledText(u"body"_s);
    return StandinResponse::json(201,
                                 state.store.insert(partOf(clubId, id, u"announcements"_s),
                                                    {{u"tournament_id"_s, id}, {u"body"_s, text}},
                                                    id + u"-announcement"_s));
  });
  addAction(routes, u"DELETE"_s, one + u"/announcements/{announcementId}"_s,
            [&state](RouteContext &context) {
              requireTournament(state, clubIdOf(context), tournamentIdOf(context));
              if (!state.store.remove(
                      partOf(clubIdOf(context), tournamentIdOf(context), u"announcements"_s),
                      context.param(u"announcementId"_s)))
                throw HttpError(404, u"No se encontró el anuncio"_s);
              return StandinResponse::noContent();
            });

  // No story is an empty answer, not a failure.
  addAction(routes, u"GET"_s, one + u"/story"_s, [&state](RouteContext &context) {
    requireTournament(state, clubIdOf(context), tournamentIdOf(context));
    const auto story =
        state.store.document(partOf(clubIdOf(context), tournamentIdOf(context), u"story"_s));
    return story ? StandinResponse::json(200, *story) : StandinResponse::noContent();
  });
  // Raw hands the handler the bytes as sent, since an image is not a JSON body.
  addAction(
      routes, u"POST"_s, one + u"/story/upload"_s,
      [&state](RouteContext &context) { return uploadStory(state, context); }, RouteBody::Raw);
  addAction(routes, u"PATCH"_s, one + u"/story"_s,
            [&state](RouteContext &context) { return updateStory(state, context); });
  addAction(routes, u"DELETE"_s, one + u"/story"_s, [&state](RouteContext &context) {
    const QJsonObject story = storyOf(state, context);
    // The story's document is what names the image file, so the file is removed along with it;
    // otherwise nothing would point to it any more.
    dropStoryFile(state, story);
    state.store.removeDocument(partOf(clubIdOf(context), tournamentIdOf(context), u"story"_s));
    return StandinResponse::noContent();
  });
}
