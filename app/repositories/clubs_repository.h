#pragma once

#include "core/http/http_client.h"
#include "models/club_records.h"
#include "models/club_settings_records.h"

#include <QByteArray>
#include <QCoroTask>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The club itself, its onboarding, branding, policy, payment settings and WhatsApp line. Every
// call makes exactly one request and hands the client's failures on unchanged.
//
// A repository is a cheap value over its client; a call keeps the client alive by itself, so
// `ref.read(clubsRepositoryProvider).getClub(id)` is safe although the repository is a
// temporary.
class ClubsRepository {
public:
  explicit ClubsRepository(std::shared_ptr<HttpClient> client);

  const std::shared_ptr<HttpClient> &client() const { return client_; }

  // The club and its onboarding. An optional text that is not given goes out as null.
  QCoro::Task<ClubOut> getClub(const QString &clubId) const;
  QCoro::Task<ClubOut> createClub(const QString &name, const QString &city, const QString &password,
                                  const std::optional<QString> &instagram,
                                  const std::optional<QString> &facebook,
                                  const std::optional<QString> &whatsapp) const;
  QCoro::Task<ClubOut> updateClub(const QString &clubId, const QString &name, const QString &city,
                                  const QString &timeZone) const;
  QCoro::Task<> deleteClub(const QString &clubId) const;
  // The Mercado Pago keys and the deposit are left out of the body when not given; the three
  // contacts are always sent, null when not given.
  QCoro::Task<ClubOut>
  completeOnboarding(const QString &clubId, const std::optional<QString> &instagram,
                     const std::optional<QString> &facebook, const std::optional<QString> &whatsapp,
                     const QString &paymentMode, const std::optional<QString> &mpAccessToken,
                     const std::optional<QString> &mpPublicKey,
                     std::optional<qint64> bookingDepositCents = {}) const;
  QCoro::Task<ClubOut> setVisibility(const QString &clubId, bool visible) const;

  // Branding. Uploads send the image's bytes as they are.
  QCoro::Task<ClubOut> updateBrandColors(const QString &clubId, const QStringList &colors) const;
  QCoro::Task<ClubOut> setLogoUrl(const QString &clubId, const QString &url) const;
  QCoro::Task<ClubOut> setIconUrl(const QString &clubId, const QString &url) const;
  QCoro::Task<ClubOut> uploadLogoDirect(const QString &clubId, const QByteArray &image) const;
  QCoro::Task<ClubOut> uploadIconDirect(const QString &clubId, const QByteArray &image) const;
  QCoro::Task<> deleteLogo(const QString &clubId) const;
  QCoro::Task<> deleteIcon(const QString &clubId) const;

  // Policy and payment settings.
  QCoro::Task<ClubPolicyOut> getPolicy(const QString &clubId) const;
  QCoro::Task<ClubPolicyOut> updatePolicy(const QString &clubId, const ClubPolicyOut &policy) const;
  QCoro::Task<ClubCheckoutConfigOut> getCheckoutConfig(const QString &clubId) const;
  QCoro::Task<ClubPaymentProviderOut> getPaymentProvider(const QString &clubId) const;
  QCoro::Task<ClubPaymentProviderOut> updatePaymentProvider(const QString &clubId,
                                                            const QString &accessToken,
                                                            const QString &publicKey) const;
  QCoro::Task<> removePaymentProvider(const QString &clubId) const;
  QCoro::Task<ClubTransferConfigOut> getTransferConfig(const QString &clubId) const;
  QCoro::Task<ClubTransferConfigOut>
  updateTransferConfig(const QString &clubId, bool enabled, const QString &proofVerification,
                       const std::optional<QString> &alias, const std::optional<QString> &cbu,
                       const std::optional<QString> &accountHolder,
                       const std::optional<QString> &bankName,
                       const std::optional<QString> &instructions) const;

  // WhatsApp line.
  QCoro::Task<ClubWhatsappConfigOut> getWhatsappConfig(const QString &clubId) const;
  QCoro::Task<ClubWhatsappConfigOut>
  updateWhatsappConfig(const QString &clubId, bool enabled,
                       const std::optional<QString> &phoneNumberId,
                       const std::optional<QString> &displayPhoneNumber,
                       const std::optional<QString> &agentDisplayName,
                       const std::optional<QString> &greeting, bool waitlistNoticesEnabled) const;
  // The service's verdict as it sent it ("ok", "display_phone_number", "verified_name",
  // "detail"); the settings screen reads it.
  QCoro::Task<QJsonObject> testWhatsappConfig(const QString &clubId) const;
  // Where the club goes to connect its number; "" when the service gives no address.
  QCoro::Task<QString> startWhatsappEmbeddedSignup(const QString &clubId) const;

private:
  std::shared_ptr<HttpClient> client_;
};
