/*
 * Turns payment JSON into two record types and answers questions about their status and proof.
 * Each type keeps one static field table that pairs wire keys with members, and its fromJson hands
 * the object to that table, so a renamed key is changed there and nowhere else in the reading.
 * Both isPending methods go through one status test, and the header's verification checks build on
 * isPending.
 */
#include "models/payment_records.h"

#include <QUrl>

namespace {

// The match is exact and case-sensitive: "pending" gives true, while "Pending", "paid" or an empty
// text gives false. A status not listed here therefore counts as settled for both records.
bool isUnsettled(const QString &status) {
  return status == u"requires_payment" || status == u"pending";
}

} // namespace

const RecordFields<PaymentOut> &PaymentOut::fields() {
  using R = PaymentOut;
  constexpr TimeZoneRule utc = TimeZoneRule::Utc;
  // Built on the first call and shared by later ones, so the returned reference may be kept. The
  // check entries name a key and a type but no member, so club_id or paid_at leave no value in the
  // record.
  static const RecordFields<R> table(
      "PaymentOut", {
                        field::required("id", &R::id),
                        field::optional("user_id", &R::userId),
                        field::required("amount_cents", &R::amountCents),
                        field::byDefault("currency", &R::currency),
                        field::required("status", &R::status),
                        field::byDefault("payment_method", &R::paymentMethod),
                        field::required("created_at", &R::createdAt, utc),
                        field::optional("transfer_proof_url", &R::transferProofUrl),
                        field::checkRequired<QString>("club_id"),
                        field::checkOptional<QString>("booking_id"),
                        field::checkOptional<QString>("purpose"),
                        field::checkOptional<QString>("provider"),
                        field::checkOptional<QDateTime>("paid_at"),
                    });
  return table;
}

PaymentOut PaymentOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

bool PaymentOut::isPending() const {
  return isUnsettled(status);
}

bool PaymentOut::proofIsPdf() const {
  if (!transferProofUrl) {
    return false;
  }
  // A query or fragment after the file name does not count.
  const QUrl url(*transferProofUrl, QUrl::TolerantMode);
  // Text that QUrl rejects has no path to take, so it is tested whole. For a valid URL ending in
  // "Proof.PDF?v=2" the path stops at "Proof.PDF", which lower-cased ends in ".pdf" and gives
  // true.
  const QString path = url.isValid() ? url.path() : *transferProofUrl;
  return path.toLower().endsWith(QLatin1StringView(".pdf"));
}

const RecordFields<TransferActivityOut> &TransferActivityOut::fields() {
  using R = TransferActivityOut;
  constexpr TimeZoneRule utc = TimeZoneRule::Utc;
  // Unlike in PaymentOut, paid_at is bound to a member here, with the same UTC rule as created_at,
  // so the two times can be compared.
  static const RecordFields<R> table("TransferActivityOut",
                                     {
                                         field::required("id", &R::id),
                                         field::byDefault("purpose_label", &R::purposeLabel),
                                         field::required("amount_cents", &R::amountCents),
                                         field::byDefault("currency", &R::currency),
                                         field::required("status", &R::status),
                                         field::required("created_at", &R::createdAt, utc),
                                         field::optional("paid_at", &R::paidAt, utc),
                                         field::optional("payer_name", &R::payerName),
                                         field::byDefault("has_proof", &R::hasProof),
                                         field::checkOptional<QString>("purpose"),
                                     });
  return table;
}

TransferActivityOut TransferActivityOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

QString TransferActivityOut::displayName() const {
  // Absent, empty and blank names all become an empty text here and so end as "Cliente"; "  Ana "
  // gives "Ana".
  const QString name = payerName.value_or(QString()).trimmed();
  return name.isEmpty() ? QStringLiteral("Cliente") : name;
}

bool TransferActivityOut::isPending() const {
  return isUnsettled(status);
}
