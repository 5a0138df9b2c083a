#pragma once

#include "core/http/http_client.h"
#include "models/analytics_records.h"
#include "models/club_records.h"
#include "models/club_settings_records.h"
#include "models/fiscal_records.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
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

// Filters of the fiscal documents list; each is sent only when given. Days as "yyyy-MM-dd".
struct FiscalDocumentQuery {
  // One status or several joined by commas ("error,needs_receptor_id,dead_letter").
  std::optional<QString> status{};
  std::optional<QString> dateFrom{};
  std::optional<QString> dateTo{};
  int skip = 0;
};

// The buyer of a document that ARCA refused for lack of one.
struct FiscalReceptorInput {
  int docTipo = 0;
  QString docNro{};
  int condicionIvaReceptor = 0;
  bool saveToProfile = false;
};

// The service's verdict on the fiscal settings: "ok" false and "detail" "" when left out.
struct FiscalVerification {
  bool ok = false;
  QString detail{};

  friend bool operator==(const FiscalVerification &, const FiscalVerification &) = default;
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

  // The day's figures and the analytics of a period [from, to], sent as UTC instants.
  QCoro::Task<DashboardOut> getDashboard(const QString &clubId) const;
  QCoro::Task<RevenueOut> getRevenue(const QString &clubId, const QDateTime &from,
                                     const QDateTime &to) const;
  QCoro::Task<NoShowOut> getNoShow(const QString &clubId, const QDateTime &from,
                                   const QDateTime &to) const;
  QCoro::Task<OccupancyOut> getOccupancy(const QString &clubId, const QDateTime &from,
                                         const QDateTime &to) const;

  // Invoicing and the fiscal area. Bodies built by the screens go out unchanged.
  QCoro::Task<FiscalDocumentOut> invoicePayment(const QString &clubId, const QString &paymentId,
                                                const QJsonObject &body) const;
  QCoro::Task<ClubFiscalConfigOut> getFiscalConfig(const QString &clubId) const;
  QCoro::Task<ClubFiscalConfigOut> updateFiscalConfig(const QString &clubId,
                                                      const QJsonObject &body) const;
  QCoro::Task<FiscalVerification> verifyFiscalConfig(const QString &clubId) const;
  // Only a confirmed test goes to production ARCA.
  QCoro::Task<FiscalDocumentOut> testInvoice(const QString &clubId, bool confirmProduction) const;
  QCoro::Task<QList<FiscalEmitterOut>> listFiscalEmitters(const QString &clubId) const;
  // Creates the emitter without an id, replaces it with one.
  QCoro::Task<FiscalEmitterOut>
  saveFiscalEmitter(const QString &clubId, const QJsonObject &body,
                    const std::optional<QString> &emitterId = std::nullopt) const;
  QCoro::Task<> deleteFiscalEmitter(const QString &clubId, const QString &emitterId) const;
  QCoro::Task<FiscalDocumentListOut>
  listFiscalDocuments(const QString &clubId, int limit,
                      const FiscalDocumentQuery &filter = {}) const;
  // The address of the document's PDF.
  QCoro::Task<QString> fiscalDocumentPdfUrl(const QString &clubId, const QString &documentId) const;
  QCoro::Task<FiscalDocumentOut> setFiscalReceptor(const QString &clubId, const QString &documentId,
                                                   const FiscalReceptorInput &receptor) const;
  // A partial void names its amount; a whole one sends {}. Answers the credit note.
  QCoro::Task<FiscalDocumentOut>
  voidFiscalDocument(const QString &clubId, const QString &documentId,
                     const std::optional<qint64> &amountCents = std::nullopt) const;
  // Answers the debit note that reverts the credit note.
  QCoro::Task<FiscalDocumentOut> revertCreditNote(const QString &clubId,
                                                  const QString &documentId) const;
  QCoro::Task<> retryFiscalDocument(const QString &clubId, const QString &documentId) const;
  // The service's counts ("enqueued", "skipped_existing"), each cut to a whole number.
  QCoro::Task<QHash<QString, qint64>> fiscalBackfill(const QString &clubId, const QString &dateFrom,
                                                     const QString &dateTo) const;
  QCoro::Task<QList<FiscalBillingStatus>> getFiscalBillingStatus(const QString &clubId) const;

private:
  std::shared_ptr<HttpClient> client_{};
};
