#pragma once

#include "core/json/record_fields.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

// Payments received by the club, among them bank transfers whose proof the payer uploads.
// Times without a zone are UTC.

struct PaymentOut {
  QString id{};
  std::optional<QString> userId{};
  qint64 amountCents = 0;
  QString currency = QStringLiteral("ARS");
  // "requires_payment" and "pending" while not settled.
  QString status{};
  // "mercadopago", "transfer" or another method name.
  QString paymentMethod = QStringLiteral("mercadopago");
  QDateTime createdAt{};
  // An image or a PDF.
  std::optional<QString> transferProofUrl{};

  bool isPending() const;
  bool isTransfer() const { return paymentMethod == u"transfer"; }
  bool hasProof() const { return transferProofUrl && !transferProofUrl->isEmpty(); }
  // A transfer whose proof waits for the club to confirm or reject it.
  bool needsVerification() const { return isPending() && isTransfer() && hasProof(); }
  bool proofIsPdf() const;

  static const RecordFields<PaymentOut> &fields();
  static PaymentOut fromJson(const QJsonObject &json);

  friend bool operator==(const PaymentOut &, const PaymentOut &) = default;
};

// One payment in the day's transfer activity of the front desk.
struct TransferActivityOut {
  QString id{};
  // Ready to show.
  QString purposeLabel = QStringLiteral("Cobro");
  qint64 amountCents = 0;
  QString currency = QStringLiteral("ARS");
  // "requires_payment" or "pending" while not settled, "paid" once paid.
  QString status{};
  QDateTime createdAt{};
  std::optional<QDateTime> paidAt{};
  std::optional<QString> payerName{};
  bool hasProof = false;

  QString displayName() const;
  bool isPending() const;
  bool isPaid() const { return status == u"paid"; }
  bool awaitingProof() const { return isPending() && !hasProof; }
  bool needsVerification() const { return isPending() && hasProof; }

  static const RecordFields<TransferActivityOut> &fields();
  static TransferActivityOut fromJson(const QJsonObject &json);

  friend bool operator==(const TransferActivityOut &, const TransferActivityOut &) = default;
};
