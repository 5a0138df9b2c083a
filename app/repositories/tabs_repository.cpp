/*
 * Lists, reads and changes a club's tabs through the service. Each write on a tab, from a charge
 * to a reopening, reads back a full TabOut, so the caller can replace the tab it shows instead of
 * working out totals itself. No tab is kept between calls: the ids, and the total expected when
 * settling, come from the caller each time.
 */
#include "repositories/tabs_repository.h"

#include "repositories/service_call.h"

#include <QJsonValue>

#include <utility>

namespace {

const QString tabs = QStringLiteral("tabs");

} // namespace

TabsRepository::TabsRepository(std::shared_ptr<HttpClient> client) : client_(std::move(client)) {
}

// The status is a required filter, while the settlement time is left out of the query when none is
// given.
QCoro::Task<QList<TabSummaryOut>>
TabsRepository::listTabs(const QString &clubId, const QString &status,
                         const std::optional<QDateTime> &settledSince) const {
  return ServiceCall::get(client_, clubPath(clubId, {tabs}))
      .query(RequestQuery().always("status", status).whenGiven("settled_since", settledSince))
      .list<TabSummaryOut>();
}

QCoro::Task<TabOut> TabsRepository::getTab(const QString &clubId, const QString &tabId) const {
  return ServiceCall::get(client_, clubPath(clubId, {tabs, tabId})).record<TabOut>();
}

// Unset keys are left out, not sent as null. A manual line of 2 units at 1500 cents on tab t1
// sends just tab_id, name, unit_price_cents and qty. Whether the chosen keys fit together is not
// checked here.
QCoro::Task<TabOut> TabsRepository::charge(const QString &clubId,
                                           const TabChargeInput &charge) const {
  return ServiceCall::post(client_, clubPath(clubId, {tabs, QStringLiteral("charge")}))
      .body(JsonBody()
                .whenGiven("tab_id", charge.tabId)
                .whenGiven("user_id", charge.userId)
                .whenGiven("customer_name", charge.customerName)
                .whenGiven("booking_id", charge.bookingId)
                .whenGiven("tournament_id", charge.tournamentId)
                .whenGiven("product_id", charge.productId)
                .always("name", charge.name)
                .whenGiven("unit_price_cents", charge.unitPriceCents)
                .always("qty", charge.qty))
      .record<TabOut>();
}

QCoro::Task<TabOut> TabsRepository::removeItem(const QString &clubId, const QString &tabId,
                                               const QString &itemId) const {
  // Ends in record, not in nothing as the shop's deletes do, because the tab without the line is
  // the result.
  return ServiceCall::del(client_, clubPath(clubId, {tabs, tabId, QStringLiteral("items"), itemId}))
      .record<TabOut>();
}

QCoro::Task<TabOut> TabsRepository::partialPayment(const QString &clubId, const QString &tabId,
                                                   qint64 amountCents,
                                                   const QString &paymentMethod) const {
  return ServiceCall::post(client_,
                           clubPath(clubId, {tabs, tabId, QStringLiteral("partial-payment")}))
      .body(JsonBody().always("amount_cents", amountCents).always("payment_method", paymentMethod))
      .record<TabOut>();
}

// No amount to pay is sent, only the total the caller expects. If 5000 was shown and the tab has
// since grown to 6500, the service can see the mismatch.
QCoro::Task<TabOut> TabsRepository::settle(const QString &clubId, const QString &tabId,
                                           const QString &paymentMethod,
                                           qint64 expectedTotalCents) const {
  return ServiceCall::post(client_, clubPath(clubId, {tabs, tabId, QStringLiteral("settle")}))
      .body(JsonBody()
                .always("payment_method", paymentMethod)
                .always("expected_total_cents", expectedTotalCents))
      .record<TabOut>();
}

QCoro::Task<TabOut> TabsRepository::voidTab(const QString &clubId, const QString &tabId) const {
  return ServiceCall::post(client_, clubPath(clubId, {tabs, tabId, QStringLiteral("void")}))
      .record<TabOut>();
}

QCoro::Task<TabOut> TabsRepository::reopen(const QString &clubId, const QString &tabId) const {
  return ServiceCall::post(client_, clubPath(clubId, {tabs, tabId, QStringLiteral("reopen")}))
      .record<TabOut>();
}

QCoro::Task<std::optional<FiscalDocumentOut>>
TabsRepository::getReceipt(const QString &clubId, const QString &tabId) const {
  return ServiceCall::get(client_, clubPath(clubId, {tabs, tabId, QStringLiteral("receipt")}))
      .read<std::optional<FiscalDocumentOut>>(
          [](const QJsonValue &answer) -> std::optional<FiscalDocumentOut> {
            // JSON null lands here, but so does an array or a string: they all read as no invoice
            // and raise no error. Only an object is parsed.
            if (!answer.isObject()) {
              return std::nullopt;
            }
            return FiscalDocumentOut::fromJson(answer.toObject());
          });
}
