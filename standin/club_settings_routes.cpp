/*
 * Keeps each of a club's settings as one document under the club's path in the store. An update
 * handler takes the club id from the path, reads the body, builds the whole document, stores it
 * and answers 200 with that same object. Plain reads are left to addDocument, except for the
 * payment provider, which needs a default of its own. Checkout-config is never stored: it is
 * worked out from three of these documents at each read, so it follows every update at once. The
 * WhatsApp sign-up writes the same document that the WhatsApp settings update and test use.
 */
#include "club_settings_routes.h"

#include "body_reader.h"
#include "club_records.h"
#include "resource_routes.h"

#include <QJsonObject>
#include <QUrl>

namespace {

// The name in braces has to stay the one clubIdOf asks for, as the handlers below find their club
// through it.
const QString clubPattern = QStringLiteral("/clubs/{clubId}");

QString clubIdOf(const RouteContext &context) {
  return context.param(QStringLiteral("clubId"));
}

// Answers an inactive provider when none is stored, so a read gives the same four keys before the
// first PUT, after it and after a DELETE. Checkout-config relies on this too: with no provider,
// is_active is false.
QJsonObject paymentProvider(const StandinState &state, const QString &clubId) {
  return state.store.document(clubPath(clubId, QStringLiteral("payment-provider")))
      .value_or(QJsonObject{{QStringLiteral("club_id"), clubId},
                            {QStringLiteral("external_user_id"), QJsonValue::Null},
                            {QStringLiteral("is_active"), false},
                            {QStringLiteral("public_key"), QJsonValue::Null}});
}

// The policy is built from the body alone and nothing of the stored one is merged, so each PUT has
// to carry all seven fields, even to change one.
StandinResponse updatePolicy(StandinState &state, RouteContext &context) {
  const BodyReader body(context.body);
  const QString clubId = clubIdOf(context);
  // The club id comes from the path, so a club_id in the body has no effect.
  const QJsonObject policy{
      {QStringLiteral("club_id"), clubId},
      {QStringLiteral("cancellation_cutoff_minutes"),
       body.requiredInteger(QStringLiteral("cancellation_cutoff_minutes"))},
      {QStringLiteral("allow_late_cancel"), body.requiredBool(QStringLiteral("allow_late_cancel"))},
      {QStringLiteral("booking_deposit_cents"),
       body.requiredInteger(QStringLiteral("booking_deposit_cents"))},
      {QStringLiteral("booking_currency"), body.requiredText(QStringLiteral("booking_currency"))},
      {QStringLiteral("payment_mode"), body.requiredText(QStringLiteral("payment_mode"))},
      {QStringLiteral("deposit_type"), body.requiredText(QStringLiteral("deposit_type"))},
      {QStringLiteral("deposit_percent"), body.requiredInteger(QStringLiteral("deposit_percent"))}};
  state.store.setDocument(clubPath(clubId, QStringLiteral("policy")), policy);
  return StandinResponse::json(200, policy);
}

// A PUT connects the account at once: is_active becomes true and the external user is a fixed one,
// whatever the body says about them.
StandinResponse updatePaymentProvider(StandinState &state, RouteContext &context) {
  const BodyReader body(context.body);
  const QString clubId = clubIdOf(context);
  // Called for its check alone, and the returned value is dropped. Without this line a body
  // lacking the token would still connect the account.
  body.requiredFilledText(QStringLiteral("access_token"));
  // Only the public half of the account is kept: the access token is never stored or answered.
  const QJsonObject provider{
      {QStringLiteral("club_id"), clubId},
      {QStringLiteral("external_user_id"), QStringLiteral("mp-demo")},
      {QStringLiteral("is_active"), true},
      {QStringLiteral("public_key"), body.requiredFilledText(QStringLiteral("public_key"))}};
  // From here on paymentProvider finds this document instead of its default, which also turns
  // mp_configured true in checkout-config.
  state.store.setDocument(clubPath(clubId, QStringLiteral("payment-provider")), provider);
  return StandinResponse::json(200, provider);
}

// Only "enabled" is demanded. The document starts from nothing, so a field left out is reset, not
// kept: a PUT with just "enabled" after one that set an alias stores the alias as null and
// proof_verification as "manual".
StandinResponse updateTransferConfig(StandinState &state, RouteContext &context) {
  const BodyReader body(context.body);
  const QString clubId = clubIdOf(context);
  const QJsonObject config{
      {QStringLiteral("club_id"), clubId},
      {QStringLiteral("enabled"), body.requiredBool(QStringLiteral("enabled"))},
      {QStringLiteral("proof_verification"),
       body.optionalText(QStringLiteral("proof_verification")).value_or(QStringLiteral("manual"))},
      {QStringLiteral("alias"), body.textOrNull(QStringLiteral("alias"))},
      {QStringLiteral("cbu"), body.textOrNull(QStringLiteral("cbu"))},
      {QStringLiteral("account_holder"), body.textOrNull(QStringLiteral("account_holder"))},
      {QStringLiteral("bank_name"), body.textOrNull(QStringLiteral("bank_name"))},
      {QStringLiteral("instructions"), body.textOrNull(QStringLiteral("instructions"))}};
  state.store.setDocument(clubPath(clubId, QStringLiteral("transfer-config")), config);
  return StandinResponse::json(200, config);
}

// Unlike the transfer update, this one starts from the stored document, so keys it doesn't write,
// such as a connected_via set by the sign-up, survive. The keys it does write are overwritten each
// time, whether or not the body has them.
StandinResponse updateWhatsappConfig(StandinState &state, RouteContext &context) {
  const BodyReader body(context.body);
  const QString clubId = clubIdOf(context);
  QJsonObject config = clubDocument(state.store, clubId, QStringLiteral("whatsapp-config"));
  config.insert(QStringLiteral("club_id"), clubId);
  config.insert(QStringLiteral("enabled"), body.requiredBool(QStringLiteral("enabled")));
  // A text missing from the body becomes null here. For phone_number_id that disconnects the line
  // as far as testWhatsapp is concerned.
  for (const QString &key :
       {QStringLiteral("phone_number_id"), QStringLiteral("display_phone_number"),
        QStringLiteral("agent_display_name"), QStringLiteral("greeting")})
    config.insert(key, body.textOrNull(key));
  // Leaving this out switches the notices off, even if the stored document had them on.
  config.insert(QStringLiteral("waitlist_notices_enabled"),
                body.optionalBool(QStringLiteral("waitlist_notices_enabled")).value_or(false));
  // Runs after the loop, so it judges the new number. A number with no recorded origin was typed
  // in by hand and gets "manual"; one that came through the sign-up already says "embedded" and
  // keeps it when, say, only the greeting changes.
  if (config.value(QStringLiteral("phone_number_id")).isString() &&
      !config.value(QStringLiteral("connected_via")).isString())
    config.insert(QStringLiteral("connected_via"), QStringLiteral("manual"));
  state.store.setDocument(clubPath(clubId, QStringLiteral("whatsapp-config")), config);
  return StandinResponse::json(200, config);
}

// Looks only at the stored configuration and sends nothing. Both outcomes answer 200; the caller
// tells them apart by "ok", with the reason in "detail".
StandinResponse testWhatsapp(StandinState &state, RouteContext &context) {
  const QString clubId = clubIdOf(context);
  const QJsonObject config = clubDocument(state.store, clubId, QStringLiteral("whatsapp-config"));
  // False for a missing key as well as for a stored null, so both count as no number configured.
  if (!config.value(QStringLiteral("phone_number_id")).isString())
    return StandinResponse::json(
        200, QJsonObject{{QStringLiteral("ok"), false},
                         {QStringLiteral("display_phone_number"), QJsonValue::Null},
                         {QStringLiteral("verified_name"), QJsonValue::Null},
                         {QStringLiteral("detail"),
                          QStringLiteral("Falta configurar el número de WhatsApp")}});
  // The verified name is simply the club's own name, read from its record.
  return StandinResponse::json(
      200, QJsonObject{{QStringLiteral("ok"), true},
                       {QStringLiteral("display_phone_number"),
                        config.value(QStringLiteral("display_phone_number"))},
                       {QStringLiteral("verified_name"),
                        requireClub(state.store, clubId).value(QStringLiteral("name"))},
                       {QStringLiteral("detail"), QJsonValue::Null}});
}

} // namespace

// The club comes from the query, not from a path parameter, because this answers the address
// handed out by the embedded sign-up start. Stored keys such as the greeting stay, and "enabled"
// is left as it was.
StandinResponse completeWhatsappSignup(StandinState &state, const StandinRequest &request) {
  const QString clubId = request.queryValue(QStringLiteral("club"));
  // Only the refusal matters here. It must come before the write, or an unknown club would end up
  // with a configuration.
  requireClub(state.store, clubId);
  QJsonObject config = clubDocument(state.store, clubId, QStringLiteral("whatsapp-config"));
  config.insert(QStringLiteral("club_id"), clubId);
  config.insert(QStringLiteral("phone_number_id"), QStringLiteral("109876543210987"));
  config.insert(QStringLiteral("display_phone_number"), QStringLiteral("+54 9 221 555-0100"));
  config.insert(QStringLiteral("connected_via"), QStringLiteral("embedded"));
  state.store.setDocument(clubPath(clubId, QStringLiteral("whatsapp-config")), config);
  return StandinResponse::json(200, QJsonObject{{QStringLiteral("connected"), true}});
}

// The handlers hold state by reference, so it must outlive the route table.
void addClubSettingsRoutes(ServiceRouteTable &routes, StandinState &state) {
  // The generic replace is turned off because the PUT for the same path is added next, with its
  // own body checks. The transfer and WhatsApp documents do the same.
  addDocument(routes, state, clubPattern + QStringLiteral("/policy"), {.replace = false});
  routes.add(QStringLiteral("PUT"), clubPattern + QStringLiteral("/policy"), RouteAccess::ClubWrite,
             [&state](RouteContext &context) { return updatePolicy(state, context); });

  // Reduces three documents to what a checkout needs, so account details such as the alias don't
  // appear in the answer. A missing or non-boolean "enabled" reads as false.
  routes.add(
      QStringLiteral("GET"), clubPattern + QStringLiteral("/checkout-config"),
      RouteAccess::ClubRead, [&state](RouteContext &context) {
        const QString clubId = clubIdOf(context);
        const QJsonObject transfer =
            clubDocument(state.store, clubId, QStringLiteral("transfer-config"));
        const QJsonObject policy = clubDocument(state.store, clubId, QStringLiteral("policy"));
        return StandinResponse::json(
            200,
            QJsonObject{
                {QStringLiteral("mp_configured"),
                 paymentProvider(state, clubId).value(QStringLiteral("is_active")).toBool()},
                {QStringLiteral("transfer_enabled"),
                 transfer.value(QStringLiteral("enabled")).toBool()},
                {QStringLiteral("payment_mode"), policy.value(QStringLiteral("payment_mode"))}});
      });

  routes.add(QStringLiteral("GET"), clubPattern + QStringLiteral("/payment-provider"),
             RouteAccess::ClubRead, [&state](RouteContext &context) {
               return StandinResponse::json(200, paymentProvider(state, clubIdOf(context)));
             });
  routes.add(QStringLiteral("PUT"), clubPattern + QStringLiteral("/payment-provider"),
             RouteAccess::ClubWrite,
             [&state](RouteContext &context) { return updatePaymentProvider(state, context); });
  // Answers the same whether or not a provider was stored; the next read gives the inactive
  // default.
  routes.add(QStringLiteral("DELETE"), clubPattern + QStringLiteral("/payment-provider"),
             RouteAccess::ClubWrite, [&state](RouteContext &context) {
               state.store.removeDocument(
                   clubPath(clubIdOf(context), QStringLiteral("payment-provider")));
               return StandinResponse::noContent();
             });

  addDocument(routes, state, clubPattern + QStringLiteral("/transfer-config"), {.replace = false});
  routes.add(QStringLiteral("PUT"), clubPattern + QStringLiteral("/transfer-config"),
             RouteAccess::ClubWrite,
             [&state](RouteContext &context) { return updateTransferConfig(state, context); });

  addDocument(routes, state, clubPattern + QStringLiteral("/whatsapp-config"), {.replace = false});
  routes.add(QStringLiteral("PUT"), clubPattern + QStringLiteral("/whatsapp-config"),
             RouteAccess::ClubWrite,
             [&state](RouteContext &context) { return updateWhatsappConfig(state, context); });
  routes.add(QStringLiteral("POST"), clubPattern + QStringLiteral("/whatsapp-config/test"),
             RouteAccess::ClubWrite,
             [&state](RouteContext &context) { return testWhatsapp(state, context); });
  // Only hands out the address. Nothing changes in the store until that address is opened and
  // completeWhatsappSignup runs.
  routes.add(
      QStringLiteral("POST"), clubPattern + QStringLiteral("/whatsapp/embedded-signup/start"),
      RouteAccess::ClubWrite, [&state](RouteContext &context) {
        // The id is percent-encoded because it becomes a query value: "a&b" goes out as "a%26b"
        // instead of ending the club parameter early.
        return StandinResponse::json(
            200,
            QJsonObject{{QStringLiteral("connect_url"),
                         state.publicBase + QStringLiteral("/whatsapp/connect?club=") +
                             QString::fromLatin1(QUrl::toPercentEncoding(clubIdOf(context)))}});
      });
}
