/*
 * Lists a club's payments and transfer activity, and confirms or rejects single payments. The
 * lists are scoped by club, while the two decisions go to a path that holds only the payment's id
 * and the action.
 */
#include "repositories/payments_repository.h"

#include "core/http/url_building.h"
#include "repositories/service_call.h"

#include <utility>

namespace {

QString paymentPath(const QString &paymentId, const QString &action) {
  return apiPath({QStringLiteral("payments"), paymentId, action});
}

} // namespace

PaymentsRepository::PaymentsRepository(std::shared_ptr<HttpClient> client)
    : client_(std::move(client)) {
}

QCoro::Task<QList<PaymentOut>> PaymentsRepository::listPayments(const QString &clubId) const {
  return ServiceCall::get(client_, clubPath(clubId, {QStringLiteral("payments")}))
      .query(RequestQuery().always("skip", 0).always("limit", 200))
      .list<PaymentOut>();
}

QCoro::Task<PaymentOut> PaymentsRepository::confirmPayment(const QString &paymentId) const {
  // An empty JsonBody still sends a body, the object {}.
  return ServiceCall::post(client_, paymentPath(paymentId, QStringLiteral("confirm")))
      .body(JsonBody())
      .record<PaymentOut>();
}

QCoro::Task<PaymentOut> PaymentsRepository::rejectTransfer(const QString &paymentId) const {
  // The empty optional goes out as null because always() keeps the key; whenGiven() would drop
  // reason from the body.
  return ServiceCall::post(client_, paymentPath(paymentId, QStringLiteral("reject-transfer")))
      .body(JsonBody().always("reason", std::optional<QString>()).always("release_booking", true))
      .record<PaymentOut>();
}

QCoro::Task<QList<TransferActivityOut>>
PaymentsRepository::listTransferActivity(const QString &clubId, const QDateTime &paidSince) const {
  // The instant is sent as UTC ISO-8601 text, whatever time zone paidSince is in.
  return ServiceCall::get(client_, clubPath(clubId, {QStringLiteral("transfer-activity")}))
      .query(RequestQuery().always("paid_since", paidSince))
      .list<TransferActivityOut>();
}
