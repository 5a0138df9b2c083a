/*
 * Reads matches, court slots and registrations from JSON through one table per record, and writes
 * set scores back. Each fromJson hands its object to the table that fields() builds once; set
 * scores go through setsOf and gamesOf, which turn unusable values into none so that a bad score
 * does not sink its match. Group window preferences stay a raw object after reading, and
 * groupWindowIds and excludedHoursFor decode it on each call. Window ids are handled as text, so
 * both sides of a comparison need the same conversion.
 */
#include "models/tournament_match_records.h"

#include "models/tournament_fields.h"

#include <QJsonArray>

namespace {

// Games sent as 6.9 become 6, and the text "6" becomes none, because only JSON numbers are
// accepted.
std::optional<int> gamesOf(const JsonReader &reader, const char *key) {
  return tournament_fields::truncatedInt(reader.value(key));
}

// One set that does not read (not an object, a side missing or not a number) is kept with the
// side it lacks: the match and its other sets still show.
std::optional<QList<SetScore>> setsOf(const JsonReader &reader, const char *key) {
  const QJsonValue value = reader.value(key);
  // None means that no list came, while an empty list is stored as such; hasResult treats both as
  // no result.
  if (!value.isArray()) {
    return std::nullopt;
  }
  QList<SetScore> sets;
  for (const QJsonValue set : value.toArray()) {
    // Appending SetScore{} instead of skipping keeps positions: a list of a broken element and
    // {"a": 6, "b": 4} stays two sets long, with the real score second.
    sets.append(set.isObject() ? SetScore::fromJson(set.toObject()) : SetScore{});
  }
  return sets;
}

} // namespace

const RecordFields<SetScore> &SetScore::fields() {
  using R = SetScore;
  static const RecordFields<R> table("SetScore",
                                     {
                                         field::custom("a", &R::a, FieldKind::integer, gamesOf),
                                         field::custom("b", &R::b, FieldKind::integer, gamesOf),
                                     });
  return table;
}

SetScore SetScore::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

QJsonObject SetScore::toJson() const {
  return fields().write(*this);
}

const RecordFields<TournamentMatchOut> &TournamentMatchOut::fields() {
  using R = TournamentMatchOut;
  // created_at is read with the local rule, while starts_at, ends_at and played_at use UTC;
  // swapping the rules would shift times that arrive without a zone. The check entries at the end,
  // such as match_id, have no member and are not kept.
  static const RecordFields<R> table(
      "TournamentMatchOut", {
                                field::required("id", &R::id),
                                field::required("round", &R::round),
                                field::byDefault("match_order", &R::matchOrder),
                                field::optional("group", &R::group),
                                field::optional("round_label", &R::roundLabel),
                                field::optional("slot_id", &R::slotId),
                                field::required("created_at", &R::createdAt, TimeZoneRule::Local),
                                field::optional("pair_a_id", &R::pairAId),
                                field::optional("pair_b_id", &R::pairBId),
                                field::optional("pair_a_label", &R::pairALabel),
                                field::optional("pair_b_label", &R::pairBLabel),
                                field::optional("winner_pair_id", &R::winnerPairId),
                                field::custom("sets", &R::sets, FieldKind::recordList, setsOf),
                                field::optional("status", &R::status),
                                field::optional("starts_at", &R::startsAt, TimeZoneRule::Utc),
                                field::optional("ends_at", &R::endsAt, TimeZoneRule::Utc),
                                field::optional("court_name", &R::courtName),
                                field::optional("duration_minutes", &R::durationMinutes),
                                field::optional("played_at", &R::playedAt, TimeZoneRule::Utc),
                                field::checkRequired<QString>("tournament_id"),
                                field::checkRequired<QString>("club_id"),
                                field::checkRequired<QString>("match_id"),
                                field::checkOptional<int>("pair_a_number"),
                                field::checkOptional<int>("pair_b_number"),
                                field::checkOptional<QString>("court_id"),
                            });
  return table;
}

TournamentMatchOut TournamentMatchOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

bool TournamentMatchOut::hasResult() const {
  // The emptiness check is needed because setsOf keeps an empty list. One entry is enough, even a
  // set with neither side, and isMatchOngoing and isMatchUpcoming then both answer false.
  return winnerPairId.has_value() || (sets && !sets->isEmpty());
}

const RecordFields<TournamentSlotOut> &TournamentSlotOut::fields() {
  using R = TournamentSlotOut;
  // created_at takes the UTC rule here, unlike the match's created_at, so the two entries are not
  // interchangeable.
  static const RecordFields<R> table(
      "TournamentSlotOut",
      {
          field::required("id", &R::id),
          field::required("court_id", &R::courtId),
          field::required("starts_at", &R::startsAt, TimeZoneRule::Utc),
          field::required("ends_at", &R::endsAt, TimeZoneRule::Utc),
          // Older answers name the label "round_label".
          field::custom("tournament_round_label", &R::tournamentRoundLabel, FieldKind::text,
                        [](const JsonReader &reader, const char *key) {
                          // The old key is tried only when the table's own key gives none, so with
                          // both present tournament_round_label wins.
                          std::optional<QString> label = reader.optionalString(key);
                          return label ? label : reader.optionalString("round_label");
                        }),
          field::required("created_at", &R::createdAt, TimeZoneRule::Utc),
          field::checkRequired<QString>("tournament_id"),
          field::checkRequired<QString>("club_id"),
      });
  return table;
}

TournamentSlotOut TournamentSlotOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<TournamentRegistrationOut> &TournamentRegistrationOut::fields() {
  using R = TournamentRegistrationOut;
  // The registration's times, slot_id and waitlist_position have no member, so they are not
  // available after reading and do not affect equality.
  static const RecordFields<R> table(
      "TournamentRegistrationOut", {
                                       field::required("id", &R::id),
                                       field::optional("pair_id", &R::pairId),
                                       field::optional("user_id", &R::userId),
                                       field::required("status", &R::status),
                                       field::optional("pair_number", &R::pairNumber),
                                       field::optional("holder_label", &R::holderLabel),
                                       field::optional("partner_label", &R::partnerLabel),
                                       field::optional("group_window_prefs", &R::groupWindowPrefs),
                                       field::checkRequired<QString>("tournament_id"),
                                       field::checkRequired<QString>("club_id"),
                                       field::checkOptional<QString>("slot_id"),
                                       field::checkRequired<QDateTime>("registered_at"),
                                       field::checkOptional<QDateTime>("cancelled_at"),
                                       field::checkOptional<QDateTime>("offer_expires_at"),
                                       field::checkOptional<QDateTime>("promoted_at"),
                                       field::checkOptional<QDateTime>("checked_in_at"),
                                       field::checkOptional<QString>("cancellation_reason"),
                                       field::checkOptional<double>("priority_score"),
                                       field::checkOptional<int>("waitlist_position"),
                                   });
  return table;
}

TournamentRegistrationOut TournamentRegistrationOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

QStringList TournamentRegistrationOut::groupWindowIds() const {
  QStringList ids;
  if (!groupWindowPrefs) {
    return ids;
  }
  // toArray gives an empty array when the key is missing or holds something else, so no type check
  // is needed.
  const QJsonValue windows = groupWindowPrefs->value(QStringLiteral("windows"));
  for (const QJsonValue item : windows.toArray()) {
    // textOf is also what GroupWindow uses for its id: an id stored as the number 7 becomes "7" on
    // both sides and still matches. Repeated ids are kept.
    ids.append(tournament_fields::textOf(item));
  }
  return ids;
}

QList<int> TournamentRegistrationOut::excludedHoursFor(const QString &windowId) const {
  QList<int> hours;
  if (!groupWindowPrefs) {
    return hours;
  }
  const QJsonValue excluded = groupWindowPrefs->value(QStringLiteral("excluded"));
  // Each lookup falls back to empty when a level is missing or of another type, so an unknown
  // window gives no hours. windowId must be the text form of the id, as object keys are text.
  for (const QJsonValue item : excluded.toObject().value(windowId).toArray()) {
    if (const std::optional<int> hour = tournament_fields::truncatedInt(item)) {
      // Compared after cutting, so [18, 18.5, "19", 20] gives 18 and 20: 18.5 repeats 18 and the
      // text is skipped.
      if (!hours.contains(*hour)) {
        hours.append(*hour);
      }
    }
  }
  return hours;
}
