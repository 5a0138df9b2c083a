#pragma once

#include "core/http/http_client.h"
#include "models/fiscal_records.h"
#include "models/tab_records.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// What one charge to a tab carries. Without `tabId`, the target keys say whom the line is for
// (an app user, a walk-in customer by name, a booking or a tournament). A shop product goes
// with its id and name; a manual line with its name and unit price.
struct TabChargeInput {
  QString name{};
  int qty = 1;
  std::optional<QString> tabId{};
  std::optional<QString> userId{};
  std::optional<QString> customerName{};
  std::optional<QString> bookingId{};
  std::optional<QString> tournamentId{};
  std::optional<QString> productId{};
  std::optional<qint64> unitPriceCents{};
};

// The club's tabs. The service owns their totals: a write on a tab that changed since the
// caller read it answers 409, which reaches the caller like any other failure.
class TabsRepository {
public:
  explicit TabsRepository(std::shared_ptr<HttpClient> client);

  QCoro::Task<QList<TabSummaryOut>>
  listTabs(const QString &clubId, const QString &status,
           const std::optional<QDateTime> &settledSince = std::nullopt) const;
  QCoro::Task<TabOut> getTab(const QString &clubId, const QString &tabId) const;
  QCoro::Task<TabOut> charge(const QString &clubId, const TabChargeInput &charge) const;
  QCoro::Task<TabOut> removeItem(const QString &clubId, const QString &tabId,
                                 const QString &itemId) const;
  QCoro::Task<TabOut> partialPayment(const QString &clubId, const QString &tabId,
                                     qint64 amountCents, const QString &paymentMethod) const;
  // `expectedTotalCents` is the balance the person was shown.
  QCoro::Task<TabOut> settle(const QString &clubId, const QString &tabId,
                             const QString &paymentMethod, qint64 expectedTotalCents) const;
  QCoro::Task<TabOut> voidTab(const QString &clubId, const QString &tabId) const;
  QCoro::Task<TabOut> reopen(const QString &clubId, const QString &tabId) const;
  // The invoice of a settled tab; none when the answer is not an object (no invoice yet).
  QCoro::Task<std::optional<FiscalDocumentOut>> getReceipt(const QString &clubId,
                                                           const QString &tabId) const;

private:
  std::shared_ptr<HttpClient> client_{};
};
