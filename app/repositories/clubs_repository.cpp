#include "repositories/clubs_repository.h"

#include "core/http/url_building.h"
#include "core/json/json_answer.h"
#include "core/json/json_reader.h"

#include <QJsonArray>
#include <QJsonValue>

#include <utility>

namespace {

const QString get = QStringLiteral("GET");
const QString post = QStringLiteral("POST");
const QString put = QStringLiteral("PUT");
const QString patch = QStringLiteral("PATCH");
const QString del = QStringLiteral("DELETE");

// Every call lives under the club; the id is encoded so that it can never reach another path.
QString clubPath(const QString &clubId, const QStringList &suffix = {}) {
  return apiPath(QStringList{QStringLiteral("clubs"), clubId} + suffix);
}

QJsonValue textOrNull(const std::optional<QString> &text) {
  return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

// The coroutines below take everything by value: the repository that started them may be a
// temporary that is gone by the time the answer arrives.

QCoro::Task<HttpResponse> sendRequest(std::shared_ptr<HttpClient> client, QString method,
                                      QString path, HttpBody body,
                                      ResponseType responseType = ResponseType::json) {
  RequestOptions options;
  options.responseType = responseType;
  co_return co_await client->send(
      HttpRequest::make(std::move(method), std::move(path), std::move(body), std::move(options)));
}

template <class T>
QCoro::Task<T> fetchRecord(std::shared_ptr<HttpClient> client, QString method, QString path,
                           HttpBody body = {}) {
  const HttpResponse response =
      co_await sendRequest(std::move(client), std::move(method), std::move(path), std::move(body));
  co_return readObject<T>(response.data);
}

QCoro::Task<QJsonObject> fetchObject(std::shared_ptr<HttpClient> client, QString path) {
  const HttpResponse response = co_await sendRequest(std::move(client), post, std::move(path), {});
  co_return requireObjectAnswer(response.data);
}

// Whatever comes back is ignored, so it is not even decoded: a body that is not valid JSON
// must not turn a successful delete into a failure.
QCoro::Task<> sendIgnoringAnswer(std::shared_ptr<HttpClient> client, QString method, QString path) {
  co_await sendRequest(std::move(client), std::move(method), std::move(path), {},
                       ResponseType::bytes);
}

QCoro::Task<QString> fetchConnectUrl(std::shared_ptr<HttpClient> client, QString path) {
  const HttpResponse response = co_await sendRequest(std::move(client), post, std::move(path), {});
  const JsonReader reader(requireObjectAnswer(response.data), "WhatsappEmbeddedSignup");
  co_return reader.string("connect_url", QString());
}

} // namespace

ClubsRepository::ClubsRepository(std::shared_ptr<HttpClient> client) : client_(std::move(client)) {
}

QCoro::Task<ClubOut> ClubsRepository::getClub(const QString &clubId) const {
  return fetchRecord<ClubOut>(client_, get, clubPath(clubId));
}

QCoro::Task<ClubOut> ClubsRepository::createClub(const QString &name, const QString &city,
                                                 const QString &password,
                                                 const std::optional<QString> &instagram,
                                                 const std::optional<QString> &facebook,
                                                 const std::optional<QString> &whatsapp) const {
  // Clubs are created in Argentina; the time zone can be changed later with updateClub.
  const QJsonObject body{
      {QStringLiteral("name"), name},
      {QStringLiteral("city"), city},
      {QStringLiteral("password"), password},
      {QStringLiteral("timezone"), QStringLiteral("America/Argentina/Buenos_Aires")},
      {QStringLiteral("instagram"), textOrNull(instagram)},
      {QStringLiteral("facebook"), textOrNull(facebook)},
      {QStringLiteral("whatsapp"), textOrNull(whatsapp)},
  };
  return fetchRecord<ClubOut>(client_, post, apiPath({QStringLiteral("clubs")}), body);
}

QCoro::Task<ClubOut> ClubsRepository::updateClub(const QString &clubId, const QString &name,
                                                 const QString &city,
                                                 const QString &timeZone) const {
  const QJsonObject body{
      {QStringLiteral("name"), name},
      {QStringLiteral("city"), city},
      {QStringLiteral("timezone"), timeZone},
  };
  return fetchRecord<ClubOut>(client_, put, clubPath(clubId), body);
}

QCoro::Task<> ClubsRepository::deleteClub(const QString &clubId) const {
  return sendIgnoringAnswer(client_, del, clubPath(clubId));
}

QCoro::Task<ClubOut> ClubsRepository::completeOnboarding(
    const QString &clubId, const std::optional<QString> &instagram,
    const std::optional<QString> &facebook, const std::optional<QString> &whatsapp,
    const QString &paymentMode, const std::optional<QString> &mpAccessToken,
    const std::optional<QString> &mpPublicKey, std::optional<qint64> bookingDepositCents) const {
  QJsonObject body{
      {QStringLiteral("instagram"), textOrNull(instagram)},
      {QStringLiteral("facebook"), textOrNull(facebook)},
      {QStringLiteral("whatsapp"), textOrNull(whatsapp)},
      {QStringLiteral("payment_mode"), paymentMode},
  };
  if (mpAccessToken) {
    body.insert(QStringLiteral("mp_access_token"), *mpAccessToken);
  }
  if (mpPublicKey) {
    body.insert(QStringLiteral("mp_public_key"), *mpPublicKey);
  }
  if (bookingDepositCents) {
    body.insert(QStringLiteral("booking_deposit_cents"), *bookingDepositCents);
  }
  return fetchRecord<ClubOut>(client_, put, clubPath(clubId, {QStringLiteral("onboarding")}), body);
}

QCoro::Task<ClubOut> ClubsRepository::setVisibility(const QString &clubId, bool visible) const {
  return fetchRecord<ClubOut>(client_, patch, clubPath(clubId, {QStringLiteral("visibility")}),
                              QJsonObject{{QStringLiteral("is_visible"), visible}});
}

QCoro::Task<ClubOut> ClubsRepository::updateBrandColors(const QString &clubId,
                                                        const QStringList &colors) const {
  return fetchRecord<ClubOut>(
      client_, put, clubPath(clubId, {QStringLiteral("brand-colors")}),
      QJsonObject{{QStringLiteral("brand_colors"), QJsonArray::fromStringList(colors)}});
}

QCoro::Task<ClubOut> ClubsRepository::setLogoUrl(const QString &clubId, const QString &url) const {
  return fetchRecord<ClubOut>(client_, put,
                              clubPath(clubId, {QStringLiteral("logo"), QStringLiteral("url")}),
                              QJsonObject{{QStringLiteral("logo_url"), url}});
}

QCoro::Task<ClubOut> ClubsRepository::setIconUrl(const QString &clubId, const QString &url) const {
  return fetchRecord<ClubOut>(client_, put,
                              clubPath(clubId, {QStringLiteral("icon"), QStringLiteral("url")}),
                              QJsonObject{{QStringLiteral("icon_url"), url}});
}

QCoro::Task<ClubOut> ClubsRepository::uploadLogoDirect(const QString &clubId,
                                                       const QByteArray &image) const {
  return fetchRecord<ClubOut>(client_, post,
                              clubPath(clubId, {QStringLiteral("logo"), QStringLiteral("upload")}),
                              HttpBody::bytes(image));
}

QCoro::Task<ClubOut> ClubsRepository::uploadIconDirect(const QString &clubId,
                                                       const QByteArray &image) const {
  return fetchRecord<ClubOut>(client_, post,
                              clubPath(clubId, {QStringLiteral("icon"), QStringLiteral("upload")}),
                              HttpBody::bytes(image));
}

QCoro::Task<> ClubsRepository::deleteLogo(const QString &clubId) const {
  return sendIgnoringAnswer(client_, del, clubPath(clubId, {QStringLiteral("logo")}));
}

QCoro::Task<> ClubsRepository::deleteIcon(const QString &clubId) const {
  return sendIgnoringAnswer(client_, del, clubPath(clubId, {QStringLiteral("icon")}));
}

QCoro::Task<ClubPolicyOut> ClubsRepository::getPolicy(const QString &clubId) const {
  return fetchRecord<ClubPolicyOut>(client_, get, clubPath(clubId, {QStringLiteral("policy")}));
}

QCoro::Task<ClubPolicyOut> ClubsRepository::updatePolicy(const QString &clubId,
                                                         const ClubPolicyOut &policy) const {
  return fetchRecord<ClubPolicyOut>(client_, put, clubPath(clubId, {QStringLiteral("policy")}),
                                    policy.toJson());
}

QCoro::Task<ClubCheckoutConfigOut> ClubsRepository::getCheckoutConfig(const QString &clubId) const {
  return fetchRecord<ClubCheckoutConfigOut>(client_, get,
                                            clubPath(clubId, {QStringLiteral("checkout-config")}));
}

QCoro::Task<ClubPaymentProviderOut>
ClubsRepository::getPaymentProvider(const QString &clubId) const {
  return fetchRecord<ClubPaymentProviderOut>(
      client_, get, clubPath(clubId, {QStringLiteral("payment-provider")}));
}

QCoro::Task<ClubPaymentProviderOut>
ClubsRepository::updatePaymentProvider(const QString &clubId, const QString &accessToken,
                                       const QString &publicKey) const {
  const QJsonObject body{
      {QStringLiteral("access_token"), accessToken},
      {QStringLiteral("public_key"), publicKey},
  };
  return fetchRecord<ClubPaymentProviderOut>(
      client_, put, clubPath(clubId, {QStringLiteral("payment-provider")}), body);
}

QCoro::Task<> ClubsRepository::removePaymentProvider(const QString &clubId) const {
  return sendIgnoringAnswer(client_, del, clubPath(clubId, {QStringLiteral("payment-provider")}));
}

QCoro::Task<ClubTransferConfigOut> ClubsRepository::getTransferConfig(const QString &clubId) const {
  return fetchRecord<ClubTransferConfigOut>(client_, get,
                                            clubPath(clubId, {QStringLiteral("transfer-config")}));
}

QCoro::Task<ClubTransferConfigOut> ClubsRepository::updateTransferConfig(
    const QString &clubId, bool enabled, const QString &proofVerification,
    const std::optional<QString> &alias, const std::optional<QString> &cbu,
    const std::optional<QString> &accountHolder, const std::optional<QString> &bankName,
    const std::optional<QString> &instructions) const {
  const QJsonObject body{
      {QStringLiteral("enabled"), enabled},
      {QStringLiteral("proof_verification"), proofVerification},
      {QStringLiteral("alias"), textOrNull(alias)},
      {QStringLiteral("cbu"), textOrNull(cbu)},
      {QStringLiteral("account_holder"), textOrNull(accountHolder)},
      {QStringLiteral("bank_name"), textOrNull(bankName)},
      {QStringLiteral("instructions"), textOrNull(instructions)},
  };
  return fetchRecord<ClubTransferConfigOut>(
      client_, put, clubPath(clubId, {QStringLiteral("transfer-config")}), body);
}

QCoro::Task<ClubWhatsappConfigOut> ClubsRepository::getWhatsappConfig(const QString &clubId) const {
  return fetchRecord<ClubWhatsappConfigOut>(client_, get,
                                            clubPath(clubId, {QStringLiteral("whatsapp-config")}));
}

QCoro::Task<ClubWhatsappConfigOut> ClubsRepository::updateWhatsappConfig(
    const QString &clubId, bool enabled, const std::optional<QString> &phoneNumberId,
    const std::optional<QString> &displayPhoneNumber,
    const std::optional<QString> &agentDisplayName, const std::optional<QString> &greeting,
    bool waitlistNoticesEnabled) const {
  const QJsonObject body{
      {QStringLiteral("enabled"), enabled},
      {QStringLiteral("phone_number_id"), textOrNull(phoneNumberId)},
      {QStringLiteral("display_phone_number"), textOrNull(displayPhoneNumber)},
      {QStringLiteral("agent_display_name"), textOrNull(agentDisplayName)},
      {QStringLiteral("greeting"), textOrNull(greeting)},
      {QStringLiteral("waitlist_notices_enabled"), waitlistNoticesEnabled},
  };
  return fetchRecord<ClubWhatsappConfigOut>(
      client_, put, clubPath(clubId, {QStringLiteral("whatsapp-config")}), body);
}

QCoro::Task<QJsonObject> ClubsRepository::testWhatsappConfig(const QString &clubId) const {
  return fetchObject(client_,
                     clubPath(clubId, {QStringLiteral("whatsapp-config"), QStringLiteral("test")}));
}

QCoro::Task<QString> ClubsRepository::startWhatsappEmbeddedSignup(const QString &clubId) const {
  return fetchConnectUrl(
      client_, clubPath(clubId, {QStringLiteral("whatsapp"), QStringLiteral("embedded-signup"),
                                 QStringLiteral("start")}));
}
