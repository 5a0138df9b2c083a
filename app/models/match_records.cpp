/*
 * Binds the JSON of matches, players, guests and open matches to plain structs through one table
 * of fields per record. Each fromJson passes its object to the table that the record's fields()
 * returns, so the wire format is stated in the tables alone. Entries with a member pointer fill
 * that member; the check entries name just a key and a type, for values the struct has no place
 * for.
 */
#include "models/match_records.h"

namespace {

// Shared by the kept times here, so that a text without a zone is read as the computer's
// wall-clock time.
constexpr TimeZoneRule local = TimeZoneRule::Local;

} // namespace

const RecordFields<MatchOut> &MatchOut::fields() {
  using R = MatchOut;
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and later calls reuse the same table. C++ makes this first initialisation happen once even
  // when several threads arrive together.
  static const RecordFields<R> table("MatchOut",
                                     {
                                         field::required("id", &R::id),
                                         field::optional("starts_at", &R::startsAt, local),
                                         field::required("created_at", &R::createdAt, local),
                                         field::checkRequired<QString>("club_id"),
                                         field::checkRequired<QString>("pair_a_id"),
                                         field::checkRequired<QString>("pair_b_id"),
                                         field::checkRequired<QString>("status"),
                                         field::checkRequired<QString>("created_by_user_id"),
                                         field::checkOptional<QString>("court_id"),
                                         field::checkOptional<QString>("booking_id"),
                                         field::checkOptional<QDateTime>("ends_at"),
                                     });
  return table;
}

// Has no parsing of its own: a new key means a new entry in the table, plus a member if its value
// is to be kept.
MatchOut MatchOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<UserSummary> &UserSummary::fields() {
  using R = UserSummary;
  // The keys are separate texts from the member names, so renaming a member leaves the wire format
  // alone, while changing a key changes what the service must send.
  static const RecordFields<R> table("UserSummary",
                                     {
                                         field::required("id", &R::id),
                                         field::required("display_name", &R::displayName),
                                         field::optional("avatar_url", &R::avatarUrl),
                                     });
  return table;
}

UserSummary UserSummary::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<ExternalGuestOut> &ExternalGuestOut::fields() {
  using R = ExternalGuestOut;
  static const RecordFields<R> table("ExternalGuestOut", {
                                                             field::required("id", &R::id),
                                                             field::required("name", &R::name),
                                                             field::checkRequired<QString>("phone"),
                                                         });
  return table;
}

ExternalGuestOut ExternalGuestOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<OpenMatchOut> &OpenMatchOut::fields() {
  using R = OpenMatchOut;
  // Both starts_at and ends_at are required here, unlike in MatchOut, where a match may still have
  // no court time.
  static const RecordFields<R> table(
      "OpenMatchOut", {
                          field::required("id", &R::id),
                          field::optional("court_name", &R::courtName),
                          field::required("starts_at", &R::startsAt, local),
                          field::required("ends_at", &R::endsAt, local),
                          field::required("min_category_level", &R::minCategoryLevel),
                          field::required("max_category_level", &R::maxCategoryLevel),
                          field::optional("gender_type", &R::genderType),
                          field::required("created_at", &R::createdAt, local),
                          field::byDefault("participant_user_ids", &R::participantUserIds),
                          field::byDefault("participants", &R::participants),
                          field::byDefault("external_guests", &R::externalGuests),
                          field::checkRequired<QString>("club_id"),
                          field::checkRequired<QString>("status"),
                          field::checkRequired<QString>("created_by_user_id"),
                          field::checkOptional<QString>("club_name"),
                          field::checkOptional<QString>("match_id"),
                          field::checkOptional<QString>("booking_id"),
                          field::checkOptional<QString>("external_venue_name"),
                          field::checkOptional<QStringList>("pair_a_user_ids"),
                          field::checkOptional<QStringList>("pair_b_user_ids"),
                          field::checkOptional<QDateTime>("expires_at"),
                          field::checkOptional<int>("spots_needed"),
                          field::checkOptional<bool>("friends_only"),
                      });
  return table;
}

OpenMatchOut OpenMatchOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}
