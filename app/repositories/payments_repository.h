#pragma once

#include "core/http/http_client.h"
#include "models/payment_records.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

class PaymentsRepository {
public:
  explicit PaymentsRepository(std::shared_ptr<HttpClient> client);

  // The first 200 payments; there is no paging.
  QCoro::Task<QList<PaymentOut>> listPayments(const QString &clubId) const;
  // A payment is confirmed or rejected by its id alone.
  QCoro::Task<PaymentOut> confirmPayment(const QString &paymentId) const;
  // Always releases the booking the payment was holding, and gives no reason.
  QCoro::Task<PaymentOut> rejectTransfer(const QString &paymentId) const;
  QCoro::Task<QList<TransferActivityOut>> listTransferActivity(const QString &clubId,
                                                               const QDateTime &paidSince) const;

private:
  std::shared_ptr<HttpClient> client_{};
};
