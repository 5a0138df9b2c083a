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

// What createClub sends. The three contacts go out as null when not given.
struct NewClubInput {
  QString name{};
  QString city{};
  QString password{};
  std::optional<QString> instagram{};
  std::optional<QString> facebook{};
  std::optional<QString> whatsapp{};
};

// What updateClub sends; `timezone` is an IANA name.
struct ClubUpdateInput {
  QString name{};
  QString city{};
  QString timezone{};
};

// What completeOnboarding sends: the three contacts and the payment mode always (contacts null
// when not given), the Mercado Pago keys and the deposit only when given.
struct OnboardingInput {
  std::optional<QString> instagram{};
  std::optional<QString> facebook{};
  std::optional<QString> whatsapp{};
  QString paymentMode{};
  std::optional<QString> mpAccessToken{};
  std::optional<QString> mpPublicKey{};
  std::optional<qint64> bookingDepositCents{};
};

// The club's Mercado Pago account as the staff paste it; only ever sent.
struct PaymentProviderInput {
  QString accessToken{};
  QString publicKey{};
};

// The WhatsApp line, sent whole; a text not given goes out as null.
struct WhatsappConfigInput {
  bool enabled = false;
  std::optional<QString> phoneNumberId{};
  std::optional<QString> displayPhoneNumber{};
  std::optional<QString> agentDisplayName{};
  std::optional<QString> greeting{};
  bool waitlistNoticesEnabled = false;
};

// The club itself, its onboarding, branding, policy, payment settings and WhatsApp line. Every
// call makes exactly one request and hands the client's failures on unchanged.
//
// A repository is a cheap value over its client; a call keeps the client alive by itself, so
// `ref.read(clubsRepositoryProvider)->getClub(id)` is safe although the repository may go.
class ClubsRepository {
public:
  explicit ClubsRepository(std::shared_ptr<HttpClient> client);

  const std::shared_ptr<HttpClient> &client() const { return client_; }

  // The club and its onboarding.
  QCoro::Task<ClubOut> getClub(const QString &clubId) const;
  QCoro::Task<ClubOut> createClub(const NewClubInput &club) const;
  QCoro::Task<ClubOut> updateClub(const QString &clubId, const ClubUpdateInput &club) const;
  QCoro::Task<> deleteClub(const QString &clubId) const;
  QCoro::Task<ClubOut> completeOnboarding(const QString &clubId,
                                          const OnboardingInput &onboarding) const;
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
  QCoro::Task<ClubPaymentProviderOut>
  updatePaymentProvider(const QString &clubId, const PaymentProviderInput &account) const;
  QCoro::Task<> removePaymentProvider(const QString &clubId) const;
  QCoro::Task<ClubTransferConfigOut> getTransferConfig(const QString &clubId) const;
  // The settings are sent whole; a text that is none goes out as null.
  QCoro::Task<ClubTransferConfigOut>
  updateTransferConfig(const QString &clubId, const ClubTransferConfigOut &config) const;

  // WhatsApp line.
  QCoro::Task<ClubWhatsappConfigOut> getWhatsappConfig(const QString &clubId) const;
  QCoro::Task<ClubWhatsappConfigOut> updateWhatsappConfig(const QString &clubId,
                                                          const WhatsappConfigInput &config) const;
  // The service's verdict as it sent it ("ok", "display_phone_number", "verified_name",
  // "detail"); the settings screen reads it.
  QCoro::Task<QJsonObject> testWhatsappConfig(const QString &clubId) const;
  // Where the club goes to connect its number; "" when the service gives no address.
  QCoro::Task<QString> startWhatsappEmbeddedSignup(const QString &clubId) const;

private:
  std::shared_ptr<HttpClient> client_{};
};
