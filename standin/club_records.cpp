/*
 * Keeps a club's data in the JSON store as one record in the clubs collection plus settings
 * documents under a path built from the club's id. Creating a club checks the name, inserts the
 * record, registers its login and admin role, then writes three default documents. Deleting one
 * clears the same three places: the collection, the document tree and the auth state. Later edits
 * go through a lookup that throws 404 before anything is merged.
 */
#include "club_records.h"

#include "standin_http.h"

#include <QJsonArray>

namespace {

// Two names count as equal when they differ only in letter case or spacing: "  Club   Norte " and
// "club norte" both give the key "club norte". The key is for comparing and is not stored.
QString nameKey(const QString &name) {
  return name.simplified().toCaseFolded();
}

// Starting policy of a new club. Onboarding later overwrites payment_mode and, when one is sent,
// booking_deposit_cents in this same document.
QJsonObject defaultPolicy(const QString &clubId) {
  return {{QStringLiteral("club_id"), clubId},
          {QStringLiteral("cancellation_cutoff_minutes"), 240},
          {QStringLiteral("allow_late_cancel"), false},
          {QStringLiteral("booking_deposit_cents"), 0},
          {QStringLiteral("booking_currency"), QStringLiteral("ARS")},
          {QStringLiteral("payment_mode"), QStringLiteral("cash_only")},
          {QStringLiteral("deposit_type"), QStringLiteral("fixed")},
          {QStringLiteral("deposit_percent"), 30}};
}

QJsonObject defaultTransferConfig(const QString &clubId) {
  return {{QStringLiteral("club_id"), clubId},
          {QStringLiteral("enabled"), false},
          {QStringLiteral("proof_verification"), QStringLiteral("manual")},
          {QStringLiteral("alias"), QJsonValue::Null},
          {QStringLiteral("cbu"), QJsonValue::Null},
          {QStringLiteral("account_holder"), QJsonValue::Null},
          {QStringLiteral("bank_name"), QJsonValue::Null},
          {QStringLiteral("instructions"), QJsonValue::Null}};
}

QJsonObject defaultWhatsappConfig(const QString &clubId) {
  return {{QStringLiteral("club_id"), clubId},
          {QStringLiteral("enabled"), false},
          {QStringLiteral("phone_number_id"), QJsonValue::Null},
          {QStringLiteral("display_phone_number"), QJsonValue::Null},
          {QStringLiteral("agent_display_name"), QJsonValue::Null},
          {QStringLiteral("greeting"), QJsonValue::Null},
          {QStringLiteral("waitlist_notices_enabled"), false},
          {QStringLiteral("connected_via"), QJsonValue::Null}};
}

} // namespace

QString clubPath(const QString &clubId, const QString &suffix) {
  return QStringLiteral("clubs/%1/%2").arg(clubId, suffix);
}

// A document that was never stored comes back as an empty object, so callers cannot tell the two
// cases apart.
QJsonObject clubDocument(const JsonStore &store, const QString &clubId, const QString &name) {
  return store.document(clubPath(clubId, name)).value_or(QJsonObject{});
}

// Scans the whole collection and returns the first match, which is enough as long as every write
// of a name is preceded by clubNameTaken.
std::optional<QJsonObject> clubByName(const JsonStore &store, const QString &name) {
  const QString wanted = nameKey(name);
  for (const QJsonObject &club : store.list(clubsCollection)) {
    if (nameKey(club.value(QStringLiteral("name")).toString()) == wanted)
      return club;
  }
  return std::nullopt;
}

// exceptId lets a club keep or respell its own name. With the default empty id, a match on any
// club that has an id counts as taken.
bool clubNameTaken(const JsonStore &store, const QString &name, const QString &exceptId) {
  const std::optional<QJsonObject> club = clubByName(store, name);
  return club && club->value(QStringLiteral("id")).toString() != exceptId;
}

QJsonObject requireClub(const JsonStore &store, const QString &clubId) {
  const std::optional<QJsonObject> club = store.get(clubsCollection, clubId);
  if (!club)
    throw HttpError(404, QStringLiteral("No se encontró el club"));
  return *club;
}

// requireClub runs first so that an unknown id ends in a 404 and the result of merge is
// dereferenced only for a club that exists. Fields not listed in the argument are left to the
// merge.
QJsonObject updateClubFields(JsonStore &store, const QString &clubId, const QJsonObject &fields) {
  requireClub(store, clubId);
  return *store.merge(clubsCollection, clubId, fields);
}

// The name check comes before the first write, so a 409 leaves store and auth untouched.
QJsonObject createClub(StandinState &state, const NewClub &club) {
  if (clubNameTaken(state.store, club.name))
    throw HttpError(409, QStringLiteral("Ya existe un club con ese nombre"));
  QJsonObject record{
      {QStringLiteral("name"), club.name.trimmed()},
      {QStringLiteral("city"), club.city},
      {QStringLiteral("timezone"), club.timezone.isEmpty() ? defaultTimezone : club.timezone},
      {QStringLiteral("instagram"), club.instagram},
      {QStringLiteral("facebook"), club.facebook},
      {QStringLiteral("whatsapp"), club.whatsapp},
      {QStringLiteral("logo_url"), QJsonValue::Null},
      {QStringLiteral("icon_url"), QJsonValue::Null},
      {QStringLiteral("brand_colors"), QJsonArray{}},
      {QStringLiteral("onboarding_completed"), club.onboardingCompleted},
      {QStringLiteral("verification_status"), club.verificationStatus},
      {QStringLiteral("is_visible"), true},
      {QStringLiteral("class_cancellation_hours"), 24},
  };
  // A caller may fix the id in advance; otherwise the store supplies one. The login, the role and
  // the document paths below all use the id read back from the inserted record.
  record.insert(QStringLiteral("id"), club.id.isEmpty() ? state.store.newId() : club.id);
  record = state.store.insert(clubsCollection, record);
  const QString clubId = record.value(QStringLiteral("id")).toString();
  state.auth.setClubLogin(clubId, club.ownerUserId, club.password);
  state.auth.addRole(club.ownerUserId, clubId, QStringLiteral("admin_club"));
  state.store.setDocument(clubPath(clubId, QStringLiteral("policy")), defaultPolicy(clubId));
  state.store.setDocument(clubPath(clubId, QStringLiteral("transfer-config")),
                          defaultTransferConfig(clubId));
  state.store.setDocument(clubPath(clubId, QStringLiteral("whatsapp-config")),
                          defaultWhatsappConfig(clubId));
  return record;
}

void deleteClub(StandinState &state, const QString &clubId) {
  state.store.remove(clubsCollection, clubId);
  // Must name the same root as clubPath, since this is what takes the policy, transfer and
  // WhatsApp documents away with the club.
  state.store.removeTree(QStringLiteral("clubs/") + clubId);
  state.auth.removeClub(clubId);
}
