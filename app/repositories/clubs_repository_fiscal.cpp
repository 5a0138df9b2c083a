// The clubs repository's dashboard, analytics and fiscal operations.
#include "core/json/format_error.h"
#include "repositories/clubs_repository.h"
#include "repositories/service_call.h"

#include <QCborValue>
#include <QJsonObject>

#include <cmath>

namespace {

// The action is the last segment of the path, so download, receptor, void, debit-note and retry
// all address one document the same way and differ only in that word.
QString fiscalDocumentPath(const QString &clubId, const QString &documentId,
                           const QString &action) {
  return clubPath(clubId, {QStringLiteral("fiscal-documents"), documentId, action});
}

// The analytics answers cover [from, to], both sent as UTC instants.
RequestQuery periodQuery(const QDateTime &from, const QDateTime &to) {
  return RequestQuery().always("from_at", from).always("to_at", to);
}

// An answer without "ok" counts as not verified, and one without "detail" gives an empty text, so
// a caller sees success only when the service states it. The answer itself must still be a JSON
// object.
FiscalVerification verificationOf(const QJsonValue &answer) {
  const JsonReader reader(requireObjectAnswer(answer), "FiscalVerification");
  return {reader.optionalBool("ok").value_or(false),
          reader.optionalString("detail").value_or(QString())};
}

// Every value must be a JSON number; a fraction is cut toward zero.
QHash<QString, qint64> countsOf(const QJsonValue &answer) {
  const QJsonObject object = requireObjectAnswer(answer);
  QHash<QString, qint64> counts;
  for (auto it = object.begin(); it != object.end(); ++it) {
    // Qt reports whole and fractional JSON numbers alike as double here, while a null, a boolean
    // or a quoted "3" is refused. The error carries the offending key, and the throw drops the
    // counts gathered so far, so a caller gets the full set or none.
    if (!it.value().isDouble()) {
      throw FormatError("FiscalBackfill", it.key(), QStringLiteral("is not a number"));
    }
    // Going through CBOR keeps a whole number as a 64-bit integer; a double is exact only up to
    // 2^53 and would round larger counts. So 3 takes the integer branch, while 2.9 is truncated to
    // 2 and -2.9 to -2.
    const QCborValue number = QCborValue::fromJsonValue(it.value());
    counts.insert(it.key(), number.isInteger()
                                ? number.toInteger()
                                : static_cast<qint64>(std::trunc(number.toDouble())));
  }
  return counts;
}

// The download answer is a JSON object that holds an address, not the PDF itself, and "url" is the
// one key read from it. It is required, so a missing one does not pass as an empty address.
QString urlOf(const QJsonValue &answer) {
  return JsonReader(requireObjectAnswer(answer), "FiscalDocumentDownload").requiredString("url");
}

} // namespace

QCoro::Task<DashboardOut> ClubsRepository::getDashboard(const QString &clubId) const {
  // The other methods here follow this chain: ServiceCall takes the client, verb and path, a query
  // or body is added where needed, and the last call settles how the answer is read. That is
  // record for one object, list for several, read for a function from the top of the file, and
  // nothing where the caller gets no value.
  return ServiceCall::get(client_, clubPath(clubId, {QStringLiteral("dashboard")}))
      .record<DashboardOut>();
}

QCoro::Task<RevenueOut> ClubsRepository::getRevenue(const QString &clubId, const QDateTime &from,
                                                    const QDateTime &to) const {
  // The period goes out as given, with no check that from comes before to. getNoShow and
  // getOccupancy build theirs with the same helper, so passing one range to all three asks about
  // the same instants.
  return ServiceCall::get(client_,
                          clubPath(clubId, {QStringLiteral("admin"), QStringLiteral("analytics"),
                                            QStringLiteral("revenue")}))
      .query(periodQuery(from, to))
      .record<RevenueOut>();
}

QCoro::Task<NoShowOut> ClubsRepository::getNoShow(const QString &clubId, const QDateTime &from,
                                                  const QDateTime &to) const {
  return ServiceCall::get(client_,
                          clubPath(clubId, {QStringLiteral("admin"), QStringLiteral("analytics"),
                                            QStringLiteral("no-show")}))
      .query(periodQuery(from, to))
      .record<NoShowOut>();
}

QCoro::Task<OccupancyOut> ClubsRepository::getOccupancy(const QString &clubId,
                                                        const QDateTime &from,
                                                        const QDateTime &to) const {
  return ServiceCall::get(client_,
                          clubPath(clubId, {QStringLiteral("admin"), QStringLiteral("analytics"),
                                            QStringLiteral("occupancy")}))
      .query(periodQuery(from, to))
      .record<OccupancyOut>();
}

QCoro::Task<FiscalDocumentOut> ClubsRepository::invoicePayment(const QString &clubId,
                                                               const QString &paymentId,
                                                               const QJsonObject &body) const {
  // The body is the caller's own JSON object, with no key added or checked on the way. The path
  // starts from the payment, since the caller has a payment id at this point, and the fiscal
  // document comes back as the answer.
  return ServiceCall::post(client_, clubPath(clubId, {QStringLiteral("payments"), paymentId,
                                                      QStringLiteral("invoice")}))
      .body(HttpBody(body))
      .record<FiscalDocumentOut>();
}

QCoro::Task<ClubFiscalConfigOut> ClubsRepository::getFiscalConfig(const QString &clubId) const {
  return ServiceCall::get(client_, clubPath(clubId, {QStringLiteral("fiscal-config")}))
      .record<ClubFiscalConfigOut>();
}

QCoro::Task<ClubFiscalConfigOut>
ClubsRepository::updateFiscalConfig(const QString &clubId, const QJsonObject &body) const {
  // The object is sent as the caller built it, without merging in the present configuration. The
  // returned record is the service's answer, so it is the one to show afterwards, not the values
  // that were sent.
  return ServiceCall::put(client_, clubPath(clubId, {QStringLiteral("fiscal-config")}))
      .body(HttpBody(body))
      .record<ClubFiscalConfigOut>();
}

QCoro::Task<FiscalVerification> ClubsRepository::verifyFiscalConfig(const QString &clubId) const {
  // No body is sent, so the check is about the configuration the service holds, and edits have to
  // go through updateFiscalConfig first. A negative result comes back as a value with ok false and
  // its detail; it is not turned into an exception here.
  return ServiceCall::post(
             client_, clubPath(clubId, {QStringLiteral("fiscal-config"), QStringLiteral("verify")}))
      .read<FiscalVerification>(verificationOf);
}

QCoro::Task<FiscalDocumentOut> ClubsRepository::testInvoice(const QString &clubId,
                                                            bool confirmProduction) const {
  RequestQuery query;
  // The parameter is sent only when true. With false the query stays empty and the service gets no
  // "confirm_production" at all, rather than one that says false.
  if (confirmProduction) {
    query.always("confirm_production", true);
  }
  return ServiceCall::post(client_, clubPath(clubId, {QStringLiteral("fiscal-config"),
                                                      QStringLiteral("test-invoice")}))
      .query(query)
      .record<FiscalDocumentOut>();
}

QCoro::Task<QList<FiscalEmitterOut>>
ClubsRepository::listFiscalEmitters(const QString &clubId) const {
  return ServiceCall::get(client_, clubPath(clubId, {QStringLiteral("fiscal-emitters")}))
      .list<FiscalEmitterOut>();
}

QCoro::Task<FiscalEmitterOut>
ClubsRepository::saveFiscalEmitter(const QString &clubId, const QJsonObject &body,
                                   const std::optional<QString> &emitterId) const {
  // The presence of an id picks the operation: none posts to the collection and creates an
  // emitter, an id puts to that emitter's own path. An optional that holds an empty string still
  // counts as present, so a new emitter needs std::nullopt.
  if (emitterId) {
    return ServiceCall::put(client_,
                            clubPath(clubId, {QStringLiteral("fiscal-emitters"), *emitterId}))
        .body(HttpBody(body))
        .record<FiscalEmitterOut>();
  }
  return ServiceCall::post(client_, clubPath(clubId, {QStringLiteral("fiscal-emitters")}))
      .body(HttpBody(body))
      .record<FiscalEmitterOut>();
}

QCoro::Task<> ClubsRepository::deleteFiscalEmitter(const QString &clubId,
                                                   const QString &emitterId) const {
  return ServiceCall::del(client_, clubPath(clubId, {QStringLiteral("fiscal-emitters"), emitterId}))
      .nothing();
}

QCoro::Task<FiscalDocumentListOut>
ClubsRepository::listFiscalDocuments(const QString &clubId, int limit,
                                     const FiscalDocumentQuery &filter) const {
  // A filter without a value leaves its key out, while skip and limit are always sent. The page
  // size is an argument of its own and the offset sits in the filter, so the caller keeps them in
  // step: with a limit of 50, the third page needs a skip of 100.
  return ServiceCall::get(client_, clubPath(clubId, {QStringLiteral("fiscal-documents")}))
      .query(RequestQuery()
                 .whenGiven("status", filter.status)
                 .whenGiven("date_from", filter.dateFrom)
                 .whenGiven("date_to", filter.dateTo)
                 .always("skip", filter.skip)
                 .always("limit", limit))
      .record<FiscalDocumentListOut>();
}

QCoro::Task<QString> ClubsRepository::fiscalDocumentPdfUrl(const QString &clubId,
                                                           const QString &documentId) const {
  // Gives the address only; downloadFiscalDocumentPdf makes the second request that fetches the
  // bytes.
  return ServiceCall::get(client_,
                          fiscalDocumentPath(clubId, documentId, QStringLiteral("download")))
      .read<QString>(urlOf);
}

QCoro::Task<FiscalDocumentOut>
ClubsRepository::setFiscalReceptor(const QString &clubId, const QString &documentId,
                                   const FiscalReceptorInput &receptor) const {
  // All four keys go out on every call, so a false saveToProfile is stated to the service and not
  // left to a default.
  return ServiceCall::post(client_,
                           fiscalDocumentPath(clubId, documentId, QStringLiteral("receptor")))
      .body(JsonBody()
                .always("doc_tipo", receptor.docTipo)
                .always("doc_nro", receptor.docNro)
                .always("condicion_iva_receptor", receptor.condicionIvaReceptor)
                .always("save_to_profile", receptor.saveToProfile))
      .record<FiscalDocumentOut>();
}

QCoro::Task<FiscalDocumentOut>
ClubsRepository::voidFiscalDocument(const QString &clubId, const QString &documentId,
                                    const std::optional<qint64> &amountCents) const {
  // Without an amount the body has no "amount_cents" key, which leaves the amount to the service.
  // A given zero is different: it is sent as 0. The unit is cents, so 1,500.00 is passed as
  // 150000.
  return ServiceCall::post(client_, fiscalDocumentPath(clubId, documentId, QStringLiteral("void")))
      .body(JsonBody().whenGiven("amount_cents", amountCents))
      .record<FiscalDocumentOut>();
}

QCoro::Task<FiscalDocumentOut> ClubsRepository::revertCreditNote(const QString &clubId,
                                                                 const QString &documentId) const {
  // The document id and the action say everything, so no body is sent. The caller gets back the
  // fiscal document the service answers with.
  return ServiceCall::post(client_,
                           fiscalDocumentPath(clubId, documentId, QStringLiteral("debit-note")))
      .record<FiscalDocumentOut>();
}

QCoro::Task<> ClubsRepository::retryFiscalDocument(const QString &clubId,
                                                   const QString &documentId) const {
  // The answer's content is not handed on, so a caller that wants to know how the retry went has
  // to read the document again.
  return ServiceCall::post(client_, fiscalDocumentPath(clubId, documentId, QStringLiteral("retry")))
      .nothing();
}

QCoro::Task<QHash<QString, qint64>> ClubsRepository::fiscalBackfill(const QString &clubId,
                                                                    const QString &dateFrom,
                                                                    const QString &dateTo) const {
  // The dates are texts passed on unchanged, unlike the analytics periods, which are instants
  // converted to UTC. The keys of the result are whatever the service names, so look one up with a
  // fallback; an empty object gives an empty hash.
  return ServiceCall::post(client_, clubPath(clubId, {QStringLiteral("fiscal-backfill")}))
      .body(JsonBody().always("date_from", dateFrom).always("date_to", dateTo))
      .read<QHash<QString, qint64>>(countsOf);
}

QCoro::Task<QList<FiscalBillingStatus>>
ClubsRepository::getFiscalBillingStatus(const QString &clubId) const {
  return ServiceCall::get(client_, clubPath(clubId, {QStringLiteral("fiscal-billing-status")}))
      .list<FiscalBillingStatus>();
}
