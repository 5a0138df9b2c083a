/*
 * Sends the requests that read and change a club, its branding, policy, payment settings and
 * WhatsApp line. Paths hang from the club's id, except when the club is being created. Settings
 * mostly go out whole by PUT, and the record handed back is parsed from the service's answer, so
 * callers should keep that one instead of what they sent. In the bodies, always() writes a key
 * even for a missing value, while whenGiven() leaves the key out.
 */
#include "repositories/clubs_repository.h"

#include "core/http/url_building.h"
#include "core/json/json_reader.h"
#include "repositories/service_call.h"

#include <utility>

// The client is shared, not owned alone; client() lets others use the same one.
ClubsRepository::ClubsRepository(std::shared_ptr<HttpClient> client) : client_(std::move(client)) {
}

QCoro::Task<ClubOut> ClubsRepository::getClub(const QString &clubId) const {
  return ServiceCall::get(client_, clubPath(clubId)).record<ClubOut>();
}

// The path comes from apiPath and not clubPath because there is no club id yet; the ClubOut in the
// answer brings the id that the other calls need.
QCoro::Task<ClubOut> ClubsRepository::createClub(const NewClubInput &club) const {
  // Clubs are created in Argentina; the time zone can be changed later with updateClub.
  return ServiceCall::post(client_, apiPath({QStringLiteral("clubs")}))
      .body(JsonBody()
                .always("name", club.name)
                .always("city", club.city)
                .always("password", club.password)
                .always("timezone", QStringLiteral("America/Argentina/Buenos_Aires"))
                .always("instagram", club.instagram)
                .always("facebook", club.facebook)
                .always("whatsapp", club.whatsapp))
      .record<ClubOut>();
}

// All three fields are sent each time, so copy the current values from getClub before changing
// one; a field left unset goes out as an empty text. The contacts are not part of this body;
// completeOnboarding sends them.
QCoro::Task<ClubOut> ClubsRepository::updateClub(const QString &clubId,
                                                 const ClubUpdateInput &club) const {
  return ServiceCall::put(client_, clubPath(clubId))
      .body(JsonBody()
                .always("name", club.name)
                .always("city", club.city)
                .always("timezone", club.timezone))
      .record<ClubOut>();
}

QCoro::Task<> ClubsRepository::deleteClub(const QString &clubId) const {
  return ServiceCall::del(client_, clubPath(clubId)).nothing();
}

// The two kinds of key behave differently when a value is missing. A contact that is none is sent
// as null, so pass the current ones along. Keys and deposit are left out of the body instead,
// which keeps "not given" apart from a real value: a deposit of 0 is sent as 0, while none sends
// no "booking_deposit_cents" at all.
QCoro::Task<ClubOut> ClubsRepository::completeOnboarding(const QString &clubId,
                                                         const OnboardingInput &onboarding) const {
  return ServiceCall::put(client_, clubPath(clubId, {QStringLiteral("onboarding")}))
      .body(JsonBody()
                .always("instagram", onboarding.instagram)
                .always("facebook", onboarding.facebook)
                .always("whatsapp", onboarding.whatsapp)
                .always("payment_mode", onboarding.paymentMode)
                .whenGiven("mp_access_token", onboarding.mpAccessToken)
                .whenGiven("mp_public_key", onboarding.mpPublicKey)
                .whenGiven("booking_deposit_cents", onboarding.bookingDepositCents))
      .record<ClubOut>();
}

// Sets the state given and does not toggle it, so repeating the call asks for the same result.
QCoro::Task<ClubOut> ClubsRepository::setVisibility(const QString &clubId, bool visible) const {
  return ServiceCall::patch(client_, clubPath(clubId, {QStringLiteral("visibility")}))
      .body(JsonBody().always("is_visible", visible))
      .record<ClubOut>();
}

// The list is sent as a whole; to change one colour, pass the others too.
QCoro::Task<ClubOut> ClubsRepository::updateBrandColors(const QString &clubId,
                                                        const QStringList &colors) const {
  return ServiceCall::put(client_, clubPath(clubId, {QStringLiteral("brand-colors")}))
      .body(JsonBody().always("brand_colors", colors))
      .record<ClubOut>();
}

// Sends only the address as text; no image is loaded here. uploadLogoDirect is the way to send the
// picture itself.
QCoro::Task<ClubOut> ClubsRepository::setLogoUrl(const QString &clubId, const QString &url) const {
  return ServiceCall::put(client_,
                          clubPath(clubId, {QStringLiteral("logo"), QStringLiteral("url")}))
      .body(JsonBody().always("logo_url", url))
      .record<ClubOut>();
}

QCoro::Task<ClubOut> ClubsRepository::setIconUrl(const QString &clubId, const QString &url) const {
  return ServiceCall::put(client_,
                          clubPath(clubId, {QStringLiteral("icon"), QStringLiteral("url")}))
      .body(JsonBody().always("icon_url", url))
      .record<ClubOut>();
}

// The image is the request body itself, not a field in a JSON object. No file name or image format
// is passed along from here.
QCoro::Task<ClubOut> ClubsRepository::uploadLogoDirect(const QString &clubId,
                                                       const QByteArray &image) const {
  return ServiceCall::post(client_,
                           clubPath(clubId, {QStringLiteral("logo"), QStringLiteral("upload")}))
      .bytes(image)
      .record<ClubOut>();
}

QCoro::Task<ClubOut> ClubsRepository::uploadIconDirect(const QString &clubId,
                                                       const QByteArray &image) const {
  return ServiceCall::post(client_,
                           clubPath(clubId, {QStringLiteral("icon"), QStringLiteral("upload")}))
      .bytes(image)
      .record<ClubOut>();
}

// Unlike the calls that set or upload a logo, this one yields no club, so a caller that shows the
// club has to read it again with getClub. deleteIcon works the same way.
QCoro::Task<> ClubsRepository::deleteLogo(const QString &clubId) const {
  return ServiceCall::del(client_, clubPath(clubId, {QStringLiteral("logo")})).nothing();
}

QCoro::Task<> ClubsRepository::deleteIcon(const QString &clubId) const {
  return ServiceCall::del(client_, clubPath(clubId, {QStringLiteral("icon")})).nothing();
}

QCoro::Task<ClubPolicyOut> ClubsRepository::getPolicy(const QString &clubId) const {
  return ServiceCall::get(client_, clubPath(clubId, {QStringLiteral("policy")}))
      .record<ClubPolicyOut>();
}

// The record read by getPolicy is also the one sent. Start from that record, change what is needed
// and pass it all back, since toJson() writes from this object alone and knows nothing of the
// stored policy.
QCoro::Task<ClubPolicyOut> ClubsRepository::updatePolicy(const QString &clubId,
                                                         const ClubPolicyOut &policy) const {
  return ServiceCall::put(client_, clubPath(clubId, {QStringLiteral("policy")}))
      .body(policy.toJson())
      .record<ClubPolicyOut>();
}

// Read only: this class has no call that writes the checkout settings directly.
QCoro::Task<ClubCheckoutConfigOut> ClubsRepository::getCheckoutConfig(const QString &clubId) const {
  return ServiceCall::get(client_, clubPath(clubId, {QStringLiteral("checkout-config")}))
      .record<ClubCheckoutConfigOut>();
}

QCoro::Task<ClubPaymentProviderOut>
ClubsRepository::getPaymentProvider(const QString &clubId) const {
  return ServiceCall::get(client_, clubPath(clubId, {QStringLiteral("payment-provider")}))
      .record<ClubPaymentProviderOut>();
}

// Both keys go out together, so one cannot be replaced alone; the other would be sent as an empty
// text. The names differ from those in completeOnboarding, which sends the same pair as
// "mp_access_token" and "mp_public_key".
QCoro::Task<ClubPaymentProviderOut>
ClubsRepository::updatePaymentProvider(const QString &clubId,
                                       const PaymentProviderInput &account) const {
  return ServiceCall::put(client_, clubPath(clubId, {QStringLiteral("payment-provider")}))
      .body(JsonBody()
                .always("access_token", account.accessToken)
                .always("public_key", account.publicKey))
      .record<ClubPaymentProviderOut>();
}

QCoro::Task<> ClubsRepository::removePaymentProvider(const QString &clubId) const {
  return ServiceCall::del(client_, clubPath(clubId, {QStringLiteral("payment-provider")}))
      .nothing();
}

QCoro::Task<ClubTransferConfigOut> ClubsRepository::getTransferConfig(const QString &clubId) const {
  return ServiceCall::get(client_, clubPath(clubId, {QStringLiteral("transfer-config")}))
      .record<ClubTransferConfigOut>();
}

// Works like updatePolicy: read with getTransferConfig, change, send back.
QCoro::Task<ClubTransferConfigOut>
ClubsRepository::updateTransferConfig(const QString &clubId,
                                      const ClubTransferConfigOut &config) const {
  return ServiceCall::put(client_, clubPath(clubId, {QStringLiteral("transfer-config")}))
      .body(config.toJson())
      .record<ClubTransferConfigOut>();
}

QCoro::Task<ClubWhatsappConfigOut> ClubsRepository::getWhatsappConfig(const QString &clubId) const {
  return ServiceCall::get(client_, clubPath(clubId, {QStringLiteral("whatsapp-config")}))
      .record<ClubWhatsappConfigOut>();
}

// The two switches default to false, so a fresh WhatsappConfigInput sent with just a new greeting
// would also ask to turn the line and the waitlist notices off. Fill it from getWhatsappConfig
// first.
QCoro::Task<ClubWhatsappConfigOut>
ClubsRepository::updateWhatsappConfig(const QString &clubId,
                                      const WhatsappConfigInput &config) const {
  return ServiceCall::put(client_, clubPath(clubId, {QStringLiteral("whatsapp-config")}))
      .body(JsonBody()
                .always("enabled", config.enabled)
                .always("phone_number_id", config.phoneNumberId)
                .always("display_phone_number", config.displayPhoneNumber)
                .always("agent_display_name", config.agentDisplayName)
                .always("greeting", config.greeting)
                .always("waitlist_notices_enabled", config.waitlistNoticesEnabled))
      .record<ClubWhatsappConfigOut>();
}

// The object is handed on unparsed. A completed task only means that an answer arrived; whether
// the line works is in its "ok".
QCoro::Task<QJsonObject> ClubsRepository::testWhatsappConfig(const QString &clubId) const {
  return ServiceCall::post(
             client_, clubPath(clubId, {QStringLiteral("whatsapp-config"), QStringLiteral("test")}))
      .object();
}

// Needs its own reader because the answer is an object of which only one text is wanted, with no
// record type for it.
QCoro::Task<QString> ClubsRepository::startWhatsappEmbeddedSignup(const QString &clubId) const {
  return ServiceCall::post(client_, clubPath(clubId, {QStringLiteral("whatsapp"),
                                                      QStringLiteral("embedded-signup"),
                                                      QStringLiteral("start")}))
      .read<QString>([](const QJsonValue &answer) {
        // The answer must be known to be an object before a key can be looked up in it.
        const JsonReader reader(requireObjectAnswer(answer), "WhatsappEmbeddedSignup");
        // The second argument is the fallback: an answer of {} yields "", so callers must test for
        // an empty text before opening the address.
        return reader.string("connect_url", QString());
      });
}
