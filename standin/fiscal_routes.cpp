/*
 * Keeps a club's fiscal configuration, emitters and documents, and works out dashboard and
 * analytics figures from its bookings, courts and payments. Documents are made by issue, which
 * numbers them and stores them as authorized without calling an outside service; other routes
 * change their status or add credit and debit notes that point back through related_document_id.
 * What an invoice has left to credit is not stored but computed from those notes, so the notes
 * have to stay in the store. Answers about the configuration go through fiscalConfig, which lays
 * the stored values over defaults. Handlers check before they write and refuse with an HttpError.
 */
#include "fiscal_routes.h"

#include "body_reader.h"
#include "club_records.h"
#include "demo_media.h"
#include "resource_routes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTimeZone>

namespace {

// The names in braces are the keys handlers read back with context.param, so both sides have to
// change together.
const QString clubPattern = QStringLiteral("/clubs/{clubId}");
const QString documentsPattern = clubPattern + QStringLiteral("/fiscal-documents/{documentId}");

QString clubIdOf(const RouteContext &context) {
  return context.param(QStringLiteral("clubId"));
}

// Issuing, searching and the routes all take the collection from here, so they see the same
// documents.
QString documentsOf(const QString &clubId) {
  return clubPath(clubId, QStringLiteral("fiscal-documents"));
}

const QString emittersPattern = clubPattern + QStringLiteral("/fiscal-emitters");
const QString emitterPattern = emittersPattern + QStringLiteral("/{emitterId}");

QString emittersOf(const QString &clubId) {
  return clubPath(clubId, QStringLiteral("fiscal-emitters"));
}

// Half of the credentials cannot sign anything: both come together or neither does.
bool takesCredentials(const BodyReader &body) {
  // An empty text counts as not sent, so a form that submits both fields blank is accepted and
  // returns false. Callers then leave has_certificate as it was; a single filled field is a 422.
  const bool cert = !body.optionalText(QStringLiteral("cert_pem")).value_or(QString()).isEmpty();
  const bool key = !body.optionalText(QStringLiteral("key_pem")).value_or(QString()).isEmpty();
  if (cert != key) {
    throw HttpError(422, QStringLiteral("Mandá el certificado y la clave privada juntos"));
  }
  return cert;
}

// An emitter as sent, over what was stored. The certificate and its key are taken, never kept
// or answered: only that the emitter holds one.
QJsonObject emitterFields(const QJsonValue &sent, QJsonObject stored) {
  // The label and the credentials are checked before any field is laid over the stored emitter.
  // The result is a complete record, ready for insert or replace, and nothing is written here.
  const BodyReader body(sent);
  const QString label = body.requiredFilledText(QStringLiteral("label"));
  const bool credentials = takesCredentials(body);
  QJsonObject fields = body.object();
  // Besides the two secrets, this drops the keys the server decides for itself: a client cannot
  // change the id or club, claim a certificate it did not send, or reset issued_documents and so
  // get past the check on deletion.
  for (const char *key :
       {"cert_pem", "key_pem", "id", "club_id", "has_certificate", "issued_documents"}) {
    fields.remove(QLatin1StringView(key));
  }
  // Keys not sent keep their stored value. On create the stored object is empty, so the record
  // starts with just what the client sent.
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    stored.insert(it.key(), it.value());
  }
  // Comes after the loop, which has just copied the label as typed: "  Sede " ends up as "Sede".
  stored.insert(QStringLiteral("label"), label.trimmed());
  // The flag is only ever raised here: editing an emitter without sending credentials again does
  // not make it lose its certificate.
  if (credentials) {
    stored.insert(QStringLiteral("has_certificate"), true);
  }
  return stored;
}

// Takes the emitter by value, so the stored record keeps issued_documents while the answer goes
// without it. has_certificate is filled in with false for emitters that have not sent one, so
// clients find the key in each answer.
QJsonObject emitterAnswer(QJsonObject emitter) {
  emitter.remove(QStringLiteral("issued_documents"));
  if (!emitter.contains(QStringLiteral("has_certificate"))) {
    emitter.insert(QStringLiteral("has_certificate"), false);
  }
  return emitter;
}

// Reading writes nothing: a club with no stored configuration gets the defaults, with enabled
// false and status pending_config. Stored keys win over defaults, and stored keys that have no
// default, such as cuit or punto_venta, are passed on too.
QJsonObject fiscalConfig(const StandinState &state, const QString &clubId) {
  QJsonObject config{{QStringLiteral("club_id"), clubId},
                     {QStringLiteral("enabled"), false},
                     {QStringLiteral("fiscal_status"), QStringLiteral("pending_config")},
                     {QStringLiteral("condicion_iva_emisor"), QStringLiteral("monotributo")},
                     {QStringLiteral("ambiente"), QStringLiteral("homologacion")},
                     {QStringLiteral("email_delivery_enabled"), true},
                     {QStringLiteral("has_certificate"), false}};
  const QJsonObject stored = state.store.document(clubPath(clubId, QStringLiteral("fiscal-config")))
                                 .value_or(QJsonObject{});
  for (auto it = stored.begin(); it != stored.end(); ++it) {
    config.insert(it.key(), it.value());
  }
  return config;
}

// Local date as yyyy-MM-dd. Texts in that form sort in date order, which documentList uses to
// compare days, and libroIva cuts the month out of it.
QString today() {
  return QDate::currentDate().toString(Qt::ISODate);
}

// Numbered per kind, as ARCA numbers them within a point of sale.
QJsonObject issue(StandinState &state, const QString &clubId, const QString &kind,
                  qint64 totalCents, const QJsonObject &extra = {}) {
  const QJsonObject config = fiscalConfig(state, clubId);
  // The next number is one more than the documents of this kind, whatever their status: with two
  // invoices and one credit note, the next invoice is 3 and the next credit note 2. This relies on
  // documents staying in the store, since removing one would hand out a number twice.
  int number = 1;
  for (const QJsonObject &document : state.store.list(documentsOf(clubId))) {
    number += document.value(QStringLiteral("doc_kind")).toString() == kind ? 1 : 0;
  }
  // Falls back to 1 when the club has no point of sale or has one that is not a number.
  const int pointOfSale = config.value(QStringLiteral("punto_venta")).toInt(1);
  // With point of sale 1 and number 3 the label reads "00001-00000003" and the cae
  // "75120000000003". A kind other than "factura" or "nota_credito" takes the last cbte_tipo.
  // voided_at is written as an explicit null because later checks use isNull, which is false for a
  // key that is absent.
  QJsonObject document{
      {QStringLiteral("club_id"), clubId},
      {QStringLiteral("doc_kind"), kind},
      {QStringLiteral("status"), QStringLiteral("authorized")},
      {QStringLiteral("total_cents"), totalCents},
      {QStringLiteral("cbte_tipo"), kind == u"factura"        ? 11
                                    : kind == u"nota_credito" ? 13
                                                              : 12},
      {QStringLiteral("numero_label"), QStringLiteral("%1-%2")
                                           .arg(pointOfSale, 5, 10, QLatin1Char('0'))
                                           .arg(number, 8, 10, QLatin1Char('0'))},
      {QStringLiteral("cae"), QStringLiteral("7512%1").arg(number, 10, 10, QLatin1Char('0'))},
      {QStringLiteral("cbte_fch"), today()},
      {QStringLiteral("last_error"), QJsonValue::Null},
      {QStringLiteral("voided_at"), QJsonValue::Null},
      {QStringLiteral("related_numero_label"), QJsonValue::Null},
      {QStringLiteral("related_document_id"), QJsonValue::Null},
      {QStringLiteral("error_class"), QJsonValue::Null}};
  // Goes last so that callers can replace the nulls above, as the notes do with
  // related_document_id, or add keys such as payment_id.
  for (auto it = extra.begin(); it != extra.end(); ++it) {
    document.insert(it.key(), it.value());
  }
  return state.store.insert(documentsOf(clubId), document, clubId + QStringLiteral("-doc"));
}

// What a document adds to what the club billed: a credit note takes away what it credits.
qint64 signedCents(const QJsonObject &document) {
  // An invoice of 10000 and a credit note of 4000 add up to 6000. Debit notes keep their positive
  // sign, so one that reverts that credit note brings the sum back to 10000.
  const qint64 cents = document.value(QStringLiteral("total_cents")).toInteger();
  return document.value(QStringLiteral("doc_kind")).toString() == u"nota_credito" ? -cents : cents;
}

// The documents related to `documentId` of one kind (the credit notes of an invoice, the debit
// note that reverted a credit note), left out those ARCA refused.
QList<QJsonObject> relatedDocuments(const StandinState &state, const QString &clubId,
                                    const QString &documentId, const QString &kind) {
  QList<QJsonObject> related;
  for (const QJsonObject &document : state.store.list(documentsOf(clubId))) {
    const QString status = document.value(QStringLiteral("status")).toString();
    // Documents that are queued or wait for the buyer's data still count as related; the two
    // failed states do not, so a refused note neither uses up the invoice nor blocks a new note.
    if (document.value(QStringLiteral("related_document_id")).toString() == documentId &&
        document.value(QStringLiteral("doc_kind")).toString() == kind && status != u"error" &&
        status != u"dead_letter") {
      related.append(document);
    }
  }
  return related;
}

// What the invoice's credit notes took back so far; a reverted one no longer counts.
qint64 creditedCents(const StandinState &state, const QString &clubId, const QString &invoiceId) {
  // For an invoice with credit notes of 3000 and 2000, the second one reverted by a debit note,
  // the answer is 3000. Whether a note was reverted is found by looking for its debit note, as the
  // note itself carries no flag for it.
  qint64 credited = 0;
  for (const QJsonObject &note :
       relatedDocuments(state, clubId, invoiceId, QStringLiteral("nota_credito"))) {
    const QString noteId = note.value(QStringLiteral("id")).toString();
    if (relatedDocuments(state, clubId, noteId, QStringLiteral("nota_debito")).isEmpty()) {
      credited += note.value(QStringLiteral("total_cents")).toInteger();
    }
  }
  return credited;
}

// The invoice a payment already has, unless ARCA refused it or it was voided.
std::optional<QJsonObject> invoiceOfPayment(const StandinState &state, const QString &clubId,
                                            const QString &paymentId) {
  for (const QJsonObject &document : state.store.list(documentsOf(clubId))) {
    const QString status = document.value(QStringLiteral("status")).toString();
    // An invoice that waits for the buyer's data still blocks a second one for the same payment.
    // The test on voided_at needs the stored null that issue writes: without the key, isNull would
    // be false and the invoice would be taken for voided.
    if (document.value(QStringLiteral("payment_id")).toString() == paymentId &&
        document.value(QStringLiteral("doc_kind")).toString() == u"factura" && status != u"error" &&
        status != u"dead_letter" && document.value(QStringLiteral("voided_at")).isNull()) {
      return document;
    }
  }
  return std::nullopt;
}

// Turns an unknown or empty id into a 404, so handlers can work on the document, or merge into it,
// without testing for it again.
QJsonObject requireDocument(const StandinState &state, const QString &clubId,
                            const QString &documentId) {
  const std::optional<QJsonObject> document = fiscalDocument(state, clubId, documentId);
  if (!document) {
    throw HttpError(404, QStringLiteral("No existe ese comprobante"));
  }
  return *document;
}

// Goes through the documents once for two sets of figures: the counts per status and the
// authorized sum cover the whole club, while items and total follow the filters. The panel's
// counters therefore stay the same when the list is narrowed.
QJsonObject documentList(const StandinState &state, const QString &clubId,
                         const StandinRequest &request) {
  // Several statuses come separated by commas, as in "error,dead_letter". Empty parts are skipped,
  // so a missing parameter gives an empty list, which means no filter.
  const QStringList statuses =
      request.queryValue(QStringLiteral("status")).split(u',', Qt::SkipEmptyParts);
  const QString from = request.queryValue(QStringLiteral("date_from"));
  const QString to = request.queryValue(QStringLiteral("date_to"));
  // A skip that is missing or not a number reads as 0. A limit in the same case is raised to 1, so
  // a caller that wants a longer page has to say so.
  const int skip = request.queryValue(QStringLiteral("skip")).toInt();
  const int limit = qMax(1, request.queryValue(QStringLiteral("limit")).toInt());
  QJsonArray page;
  int total = 0;
  QHash<QString, int> counts;
  qint64 authorizedCents = 0;
  const QList<QJsonObject> all = state.store.list(documentsOf(clubId));
  for (auto it = all.rbegin(); it != all.rend(); ++it) { // newest first
    const QJsonObject &document = *it;
    const QString status = document.value(QStringLiteral("status")).toString();
    const QString day = document.value(QStringLiteral("cbte_fch")).toString();
    // Counted before the filters below, so a document the filters leave out still enters its
    // status count and the authorized sum.
    counts[status] += 1;
    if (status == u"authorized") {
      authorizedCents += signedCents(document);
    }
    // Both ends of the range are included, and an empty end leaves that side open. Comparing the
    // days as text works because they are stored as yyyy-MM-dd.
    if ((!statuses.isEmpty() && !statuses.contains(status)) || (!from.isEmpty() && day < from) ||
        (!to.isEmpty() && day > to)) {
      continue;
    }
    // At this point total is the position of the document among those that match. With skip 2 and
    // limit 2, positions 0 and 1 are passed over, 2 and 3 go on the page, and later ones are just
    // counted, so total covers all the pages.
    if (total >= skip && page.size() < limit) {
      page.append(document);
    }
    ++total;
  }
  return {
      {QStringLiteral("items"), page},
      {QStringLiteral("total"), total},
      {QStringLiteral("error_count"), counts.value(QStringLiteral("error"))},
      {QStringLiteral("needs_receptor_count"), counts.value(QStringLiteral("needs_receptor_id"))},
      {QStringLiteral("dead_letter_count"), counts.value(QStringLiteral("dead_letter"))},
      {QStringLiteral("authorized_count"), counts.value(QStringLiteral("authorized"))},
      {QStringLiteral("authorized_total_cents"), authorizedCents}};
}

// A one-page PDF that says what the document is; enough for a viewer to open.
QByteArray pdfOf(const QJsonObject &document) {
  // The label is made of digits and a hyphen, so Latin-1 holds it without loss and it can go into
  // the PDF text as it is.
  return onePagePdf("Comprobante " +
                    document.value(QStringLiteral("numero_label")).toString().toLatin1());
}

// The VAT sales book of one month ("yyyyMM"), in the accountant's columns.
QByteArray libroIva(const StandinState &state, const QString &clubId, const QString &period) {
  QByteArray csv = "fecha,tipo,numero,cae,total\r\n";
  for (const QJsonObject &document : state.store.list(documentsOf(clubId))) {
    const QString day = document.value(QStringLiteral("cbte_fch")).toString();
    // Takes the hyphens out of yyyy-MM-dd and compares the first six digits with the month asked
    // for. remove changes the string in place, so it works on a copy and day keeps its hyphens for
    // the row.
    if (QString(day).remove(u'-').left(6) != period ||
        document.value(QStringLiteral("status")).toString() != u"authorized") {
      continue;
    }
    const qint64 cents = document.value(QStringLiteral("total_cents")).toInteger();
    // Cents are written with whole-number arithmetic, so no rounding slips in: 123405 becomes
    // "1234.05". Without the padding to two digits it would read "1234.5".
    csv += day.toUtf8() + ',' + document.value(QStringLiteral("doc_kind")).toString().toUtf8() +
           ',' + document.value(QStringLiteral("numero_label")).toString().toUtf8() + ',' +
           document.value(QStringLiteral("cae")).toString().toUtf8() + ',' +
           QByteArray::number(cents / 100) + '.' +
           QByteArray::number(cents % 100).rightJustified(2, '0') + "\r\n";
  }
  return csv;
}

// The dashboard and analytics read the club's bookings, courts and payments.
QDateTime timeOf(const QJsonObject &item, const char *key) {
  // A key that is absent, null or not an ISO date gives an invalid QDateTime, not an error;
  // inPeriod and the backfill test for that and leave the item out.
  return QDateTime::fromString(item.value(QLatin1StringView(key)).toString(), Qt::ISODateWithMs);
}

// A stretch of time that includes from and leaves out to, so one period can begin exactly where
// the previous one ends.
struct Period {
  QDateTime from;
  QDateTime to;
};

// Both ends are required: a missing parameter is an empty text, does not parse and gets the same
// 422 as a malformed one.
Period periodOf(const StandinRequest &request) {
  const Period period{
      QDateTime::fromString(request.queryValue(QStringLiteral("from_at")), Qt::ISODateWithMs),
      QDateTime::fromString(request.queryValue(QStringLiteral("to_at")), Qt::ISODateWithMs)};
  if (!period.from.isValid() || !period.to.isValid()) {
    throw HttpError(422, QStringLiteral("from_at y to_at deben ser fechas ISO-8601"));
  }
  return period;
}

// Echoes the period in UTC, whatever offset the request used. The analytics answers start from
// this object and add their own figures to it.
QJsonObject periodJson(const Period &period) {
  return {{QStringLiteral("from_at"), isoUtc(period.from)},
          {QStringLiteral("to_at"), isoUtc(period.to)}};
}

// A booking that starts exactly at period.to belongs to the next period, so adjoining periods do
// not count it twice. An invalid time is in no period.
bool inPeriod(const QDateTime &time, const Period &period) {
  return time.isValid() && time >= period.from && time < period.to;
}

// "08:30" gives 8 * 60 + 30 = 510. Parts after the minutes are ignored, and a text without a colon
// gives 0.
qint64 minutesOfDay(const QString &hhmm) {
  const QStringList parts = hhmm.split(u':');
  return parts.size() < 2 ? 0 : parts.at(0).toInt() * 60 + parts.at(1).toInt();
}

// Court-minutes the club can sell in [from, to): each active court from its first slot to its
// last slot's end, every day the period touches.
qint64 capacityMinutes(const StandinState &state, const QString &clubId, const Period &period) {
  // daysTo counts changes of date, so midnight to the next midnight is 1 day and one Monday to the
  // following one is 7. A period within a single day would give 0 and is raised to 1.
  const int days = qMax<qint64>(1, period.from.daysTo(period.to));
  qint64 minutes = 0;
  for (const QJsonObject &court : state.store.list(clubPath(clubId, QStringLiteral("courts")))) {
    // A court without is_active counts as active.
    if (!court.value(QStringLiteral("is_active")).toBool(true)) {
      continue;
    }
    qint64 close = minutesOfDay(
        court.value(QStringLiteral("last_slot_end_time")).toString(QStringLiteral("23:00")));
    // A closing time of "00:00" is the end of the day, not its start: 0 is read as 1440 minutes,
    // or a court open until midnight would have nothing to sell.
    close = close == 0 ? 24 * 60 : close;
    // With the default hours a court offers 23:00 - 08:00 = 900 minutes, so two courts over seven
    // days make 2 * 900 * 7 = 12600. A court that closes before it opens adds 0 instead of taking
    // minutes from the others.
    minutes += qMax<qint64>(0, close - minutesOfDay(court.value(QStringLiteral("first_slot_time"))
                                                        .toString(QStringLiteral("08:00"))));
  }
  return minutes * days;
}

// A booking belongs to the period in which it starts and brings its full length, even if it ends
// after period.to. Cancelled ones are left out; no-shows still count, as the court was held for
// them.
qint64 bookedMinutes(const StandinState &state, const QString &clubId, const Period &period) {
  qint64 minutes = 0;
  for (const QJsonObject &booking :
       state.store.list(clubPath(clubId, QStringLiteral("bookings")))) {
    const QString status = booking.value(QStringLiteral("status")).toString();
    if (status == u"cancelled" || !inPeriod(timeOf(booking, "starts_at"), period)) {
      continue;
    }
    minutes += timeOf(booking, "starts_at").secsTo(timeOf(booking, "ends_at")) / 60;
  }
  return minutes;
}

// Adds up the same payments twice, by purpose and by method. A payment of 5000 in cash and one of
// 3000 by transfer for the same purpose give one entry of 8000 in totals and two in by_method.
QJsonObject revenue(const StandinState &state, const QString &clubId, const Period &period) {
  QHash<QString, qint64> byPurpose;
  QHash<QString, qint64> byMethod;
  QStringList purposes;
  QStringList methods;
  for (const QJsonObject &payment :
       state.store.list(clubPath(clubId, QStringLiteral("payments")))) {
    // The payment date decides, with the creation date standing in when paid_at is absent or null.
    // Both tests are needed: isNull is false for an absent key.
    const QDateTime when = payment.contains(QStringLiteral("paid_at")) &&
                                   !payment.value(QStringLiteral("paid_at")).isNull()
                               ? timeOf(payment, "paid_at")
                               : timeOf(payment, "created_at");
    if (payment.value(QStringLiteral("status")).toString() != u"paid" || !inPeriod(when, period)) {
      continue;
    }
    const qint64 cents = payment.value(QStringLiteral("amount_cents")).toInteger();
    // Amounts in different currencies are never added up: each pair keeps its own entry.
    const QString currency =
        payment.value(QStringLiteral("currency")).toString(QStringLiteral("ARS"));
    // Purpose and currency are joined into one key, such as "otro|ARS", and taken apart again when
    // the answer is built. A payment without a purpose is filed under "otro".
    const QString purpose =
        payment.value(QStringLiteral("purpose")).toString(QStringLiteral("otro")) + u'|' + currency;
    const QString method =
        payment.value(QStringLiteral("payment_method")).toString(QStringLiteral("otro")) + u'|' +
        currency;
    // QHash has no fixed order, so the lists remember the order in which keys first appear. The
    // test has to come before the += below, which creates the key.
    if (!byPurpose.contains(purpose)) {
      purposes.append(purpose);
    }
    if (!byMethod.contains(method)) {
      methods.append(method);
    }
    byPurpose[purpose] += cents;
    byMethod[method] += cents;
  }
  QJsonArray totals;
  for (const QString &purpose : purposes) {
    // section(0, 0) takes what stands before the first bar and section(1) all that follows:
    // "otro|ARS" is split into "otro" and "ARS".
    totals.append(QJsonObject{{QStringLiteral("purpose"), purpose.section(u'|', 0, 0)},
                              {QStringLiteral("amount_cents"), byPurpose.value(purpose)},
                              {QStringLiteral("currency"), purpose.section(u'|', 1)}});
  }
  QJsonArray perMethod;
  for (const QString &method : methods) {
    perMethod.append(QJsonObject{{QStringLiteral("payment_method"), method.section(u'|', 0, 0)},
                                 {QStringLiteral("amount_cents"), byMethod.value(method)},
                                 {QStringLiteral("currency"), method.section(u'|', 1)}});
  }
  QJsonObject answer = periodJson(period);
  answer.insert(QStringLiteral("totals"), totals);
  answer.insert(QStringLiteral("by_method"), perMethod);
  return answer;
}

// Today as the club's clock has it, not the server's: in a zone three hours behind UTC, 01:00 UTC
// still belongs to the previous day. The bounds carry the zone, so they compare correctly with
// bookings stored in UTC.
Period todayPeriod(const StandinState &state, const QString &clubId) {
  const QTimeZone zone(requireClub(state.store, clubId)
                           .value(QStringLiteral("timezone"))
                           .toString(defaultTimezone)
                           .toUtf8());
  const QDate day = QDateTime::currentDateTimeUtc().toTimeZone(zone).date();
  // The end is the midnight of the next date, not 24 hours later, because a day on which the
  // clocks change lasts 23 or 25 hours.
  return {QDateTime(day, QTime(0, 0), zone), QDateTime(day.addDays(1), QTime(0, 0), zone)};
}

// With 1800 minutes to sell and 360 booked, occupancy is 20 and (1800 - 360) / 90 = 16 slots are
// free.
StandinResponse handleDashboard(StandinState &state, RouteContext &context) {
  const QString clubId = clubIdOf(context);
  const Period today = todayPeriod(state, clubId);
  const qint64 capacity = capacityMinutes(state, clubId, today);
  const qint64 booked = bookedMinutes(state, clubId, today);
  // Free slots in the demo's usual 90-minute length.
  const qint64 slotMinutes = 90;
  // Works on the day's total, not on the gaps between bookings, and drops the part of a slot left
  // over. If more is booked than the courts offer, the answer is 0.
  const qint64 freeSlots = qMax<qint64>(0, (capacity - booked) / slotMinutes);
  // Without active courts the capacity is 0, and the test avoids dividing by it. The percentage is
  // a rounded whole number here, unlike the fraction the occupancy route answers.
  return StandinResponse::json(
      200, QJsonObject{{QStringLiteral("occupancy_pct"),
                        capacity > 0 ? qint64(qRound64(100.0 * booked / capacity)) : 0},
                       {QStringLiteral("free_slots_today"), freeSlots},
                       {QStringLiteral("autogenerated_matches_today"), 0}});
}

StandinResponse handleFiscalConfigUpdate(StandinState &state, RouteContext &context) {
  const QString clubId = clubIdOf(context);
  const BodyReader body(context.body);
  // Starts from the stored document and not from fiscalConfig, so the defaults are not written to
  // the store as if the club had chosen them.
  QJsonObject stored = state.store.document(clubPath(clubId, QStringLiteral("fiscal-config")))
                           .value_or(QJsonObject{});
  QJsonObject fields = body.object();
  // The certificate and its key are taken, never kept or answered: only that one is held.
  const bool certificate = takesCredentials(body);
  fields.remove(QStringLiteral("cert_pem"));
  fields.remove(QStringLiteral("key_pem"));
  fields.remove(QStringLiteral("club_id"));
  // Keys that were not sent keep their stored value, so the panel can save one section of the form
  // at a time.
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    stored.insert(it.key(), it.value());
  }
  if (certificate) {
    stored.insert(QStringLiteral("has_certificate"), true);
  }
  // The point of sale has to be a JSON number: "3" sent as text leaves the configuration
  // incomplete.
  const bool complete = !stored.value(QStringLiteral("cuit")).toString().isEmpty() &&
                        stored.value(QStringLiteral("punto_venta")).isDouble();
  // The status is worked out anew on each update, which overrides one sent by the client. Without
  // CUIT or point of sale it is pending_config; with both, the certificate decides between active
  // and waiting_delegation. It has to follow the lines that raise has_certificate, or the update
  // that brings the certificate would not see it.
  stored.insert(QStringLiteral("fiscal_status"),
                !complete ? QStringLiteral("pending_config")
                : stored.value(QStringLiteral("has_certificate")).toBool()
                    ? QStringLiteral("active")
                    : QStringLiteral("waiting_delegation"));
  state.store.setDocument(clubPath(clubId, QStringLiteral("fiscal-config")), stored);
  // Read back through fiscalConfig, so the answer includes the defaults that were not stored.
  return StandinResponse::json(200, fiscalConfig(state, clubId));
}

} // namespace

// Stands outside the unnamed namespace so that other sources can call it. An empty id returns
// nothing without asking the store, which suits callers that pass on a related_document_id that
// may be null and so reads as empty text.
std::optional<QJsonObject> fiscalDocument(const StandinState &state, const QString &clubId,
                                          const QString &documentId) {
  if (documentId.isEmpty()) {
    return std::nullopt;
  }
  return state.store.get(documentsOf(clubId), documentId);
}

// Returns nothing when the club has not turned invoicing on, which is also the default, so callers
// have to handle a tab without an invoice. Otherwise the invoice is for the tab's total_cents.
std::optional<QJsonObject> invoiceTab(StandinState &state, const QString &clubId,
                                      const QJsonObject &tab) {
  if (!fiscalConfig(state, clubId).value(QStringLiteral("enabled")).toBool()) {
    return std::nullopt;
  }
  return issue(state, clubId, QStringLiteral("factura"),
               tab.value(QStringLiteral("total_cents")).toInteger());
}

// The handlers keep a reference to state, which therefore has to outlive the route table. The
// helpers on and with are needed during this call and not afterwards.
void addFiscalRoutes(ServiceRouteTable &routes, StandinState &state) {
  using Handler = StandinResponse (*)(StandinState &, RouteContext &);
  // Makes each route name its access level: the ones that just read ask for ClubRead, the ones
  // that change something for ClubWrite.
  const auto on = [&routes, &state](const char *method, const QString &path, RouteAccess access,
                                    std::function<StandinResponse(RouteContext &)> handler) {
    routes.add(QString::fromLatin1(method), path, access, std::move(handler));
  };
  // Adapts a plain function to the handler type the table takes. The function pointer is captured
  // by value because the parameter is gone once this returns.
  const auto with = [&state](Handler handler) {
    return [&state, handler](RouteContext &context) { return handler(state, context); };
  };

  on("GET", clubPattern + QStringLiteral("/dashboard"), RouteAccess::ClubRead,
     with(handleDashboard));
  on("GET", clubPattern + QStringLiteral("/admin/analytics/revenue"), RouteAccess::ClubRead,
     [&state](RouteContext &context) {
       return StandinResponse::json(200,
                                    revenue(state, clubIdOf(context), periodOf(context.request)));
     });
  on("GET", clubPattern + QStringLiteral("/admin/analytics/occupancy"), RouteAccess::ClubRead,
     [&state](RouteContext &context) {
       const QString clubId = clubIdOf(context);
       const Period period = periodOf(context.request);
       // Uses the same two functions as the dashboard, so both screens agree on what counts as
       // sellable and as booked.
       const qint64 capacity = capacityMinutes(state, clubId, period);
       const qint64 booked = bookedMinutes(state, clubId, period);
       QJsonObject answer = periodJson(period);
       answer.insert(QStringLiteral("total_minutes_capacity"), capacity);
       answer.insert(QStringLiteral("booked_minutes"), booked);
       // A fraction: 360 booked minutes of 1800 give 0.2. The conversion to double comes before
       // the division, which would otherwise be between whole numbers and drop the fraction.
       answer.insert(QStringLiteral("occupancy_rate"),
                     capacity > 0 ? double(booked) / capacity : 0.0);
       return StandinResponse::json(200, answer);
     });
  on("GET", clubPattern + QStringLiteral("/admin/analytics/no-show"), RouteAccess::ClubRead,
     [&state](RouteContext &context) {
       const QString clubId = clubIdOf(context);
       const Period period = periodOf(context.request);
       int noShows = 0;
       for (const QJsonObject &booking :
            state.store.list(clubPath(clubId, QStringLiteral("bookings")))) {
         // The condition is a bool that adds 1 or 0. A no-show is counted in the period in which
         // the booking was due to start.
         noShows += booking.value(QStringLiteral("status")).toString() == u"no_show" &&
                    inPeriod(timeOf(booking, "starts_at"), period);
       }
       QJsonObject answer = periodJson(period);
       answer.insert(QStringLiteral("no_show_count"), noShows);
       answer.insert(QStringLiteral("late_cancel_count"), 0);
       return StandinResponse::json(200, answer);
     });

  on("POST", clubPattern + QStringLiteral("/payments/{paymentId}/invoice"), RouteAccess::ClubWrite,
     [&state](RouteContext &context) {
       const QString clubId = clubIdOf(context);
       const std::optional<QJsonObject> payment =
           state.store.get(clubPath(clubId, QStringLiteral("payments")),
                           context.param(QStringLiteral("paymentId")));
       if (!payment) {
         throw HttpError(404, QStringLiteral("No existe ese pago"));
       }
       const QString paymentId = context.param(QStringLiteral("paymentId"));
       // Checked before issuing, since issue itself would make a second invoice for the same
       // payment without objecting. Once the earlier invoice is voided or has failed, the payment
       // can be invoiced again.
       if (const std::optional<QJsonObject> issued = invoiceOfPayment(state, clubId, paymentId)) {
         throw HttpError(409, QStringLiteral("Este pago ya tiene la factura ") +
                                  issued->value(QStringLiteral("numero_label")).toString() +
                                  QStringLiteral(": no se emite otra."));
       }
       const BodyReader body(context.body);
       const bool identified = body.has(QStringLiteral("doc_nro"));
       // payment_id ties the invoice to its payment, and it is what invoiceOfPayment searches for
       // on the next request.
       QJsonObject document = issue(state, clubId, QStringLiteral("factura"),
                                    payment->value(QStringLiteral("amount_cents")).toInteger(),
                                    {{QStringLiteral("payment_id"), paymentId}});
       // The fiscal backfill reads this flag to count the payment among those that already have an
       // invoice.
       state.store.merge(clubPath(clubId, QStringLiteral("payments")), paymentId,
                         {{QStringLiteral("invoiced"), true}});
       // With neither a document number nor consumidor_final, the invoice exists and keeps its
       // number but has no cae, and waits for the receptor route. Until then it is outside the
       // authorized totals, and the void route refuses it.
       if (!identified && !body.optionalBool(QStringLiteral("consumidor_final")).value_or(false)) {
         document = *state.store.merge(
             documentsOf(clubId), document.value(QStringLiteral("id")).toString(),
             {{QStringLiteral("status"), QStringLiteral("needs_receptor_id")},
              {QStringLiteral("cae"), QJsonValue::Null}});
       }
       return StandinResponse::json(200, document);
     });

  on("GET", clubPattern + QStringLiteral("/fiscal-config"), RouteAccess::ClubRead,
     [&state](RouteContext &context) {
       return StandinResponse::json(200, fiscalConfig(state, clubIdOf(context)));
     });
  on("PUT", clubPattern + QStringLiteral("/fiscal-config"), RouteAccess::ClubWrite,
     with(handleFiscalConfigUpdate));
  on("POST", clubPattern + QStringLiteral("/fiscal-config/verify"), RouteAccess::ClubWrite,
     [&state](RouteContext &context) {
       const QJsonObject config = fiscalConfig(state, clubIdOf(context));
       // The status was settled when the configuration was last saved, so this reports on the
       // stored data and changes nothing. A club without a certificate gets ok false.
       const bool ok = config.value(QStringLiteral("fiscal_status")).toString() == u"active";
       return StandinResponse::json(
           200, QJsonObject{
                    {QStringLiteral("ok"), ok},
                    {QStringLiteral("detail"),
                     ok ? QStringLiteral("ARCA respondió correctamente")
                        : QStringLiteral("Faltan el CUIT, el punto de venta o el certificado")}});
     });
  on("POST", clubPattern + QStringLiteral("/fiscal-config/test-invoice"), RouteAccess::ClubWrite,
     [&state](RouteContext &context) {
       const QString clubId = clubIdOf(context);
       const bool production =
           fiscalConfig(state, clubId).value(QStringLiteral("ambiente")).toString() ==
           u"produccion";
       // In production a test invoice needs confirm_production=true in the query. A club that has
       // not chosen its ambiente has "homologacion" by default and is not asked.
       if (production &&
           context.request.queryValue(QStringLiteral("confirm_production")) != u"true") {
         throw HttpError(409,
                         QStringLiteral("En producción la factura de prueba es real: confirmala"));
       }
       // Issued like any other invoice, for 100 cents: it takes the next number and enters the
       // document list.
       return StandinResponse::json(200, issue(state, clubId, QStringLiteral("factura"), 100));
     });

  on("GET", emittersPattern, RouteAccess::ClubRead, [&state](RouteContext &context) {
    QJsonArray emitters;
    // Goes through emitterAnswer so that the internal issued_documents counter stays out of the
    // list.
    for (const QJsonObject &emitter : state.store.list(emittersOf(clubIdOf(context)))) {
      emitters.append(emitterAnswer(emitter));
    }
    return StandinResponse::json(200, emitters);
  });
  on("POST", emittersPattern, RouteAccess::ClubWrite, [&state](RouteContext &context) {
    const QString clubId = clubIdOf(context);
    // The club and the counter are set after emitterFields, which drops both from what the client
    // sends.
    QJsonObject emitter = emitterFields(context.body, QJsonObject{});
    emitter.insert(QStringLiteral("club_id"), clubId);
    emitter.insert(QStringLiteral("issued_documents"), 0);
    return StandinResponse::json(
        201, emitterAnswer(state.store.insert(emittersOf(clubId), emitter,
                                              clubId + QStringLiteral("-emitter"))));
  });
  on("PUT", emitterPattern, RouteAccess::ClubWrite, [&state](RouteContext &context) {
    const QString clubId = clubIdOf(context);
    const QString id = context.param(QStringLiteral("emitterId"));
    const std::optional<QJsonObject> stored = state.store.get(emittersOf(clubId), id);
    if (!stored) {
      throw HttpError(404, QStringLiteral("No existe ese emisor"));
    }
    // emitterFields returns the stored emitter with the changes already laid over it, so replacing
    // the record loses none of the fields that were not sent, the counter included.
    return StandinResponse::json(
        200, emitterAnswer(*state.store.replace(emittersOf(clubId), id,
                                                emitterFields(context.body, *stored))));
  });
  on("DELETE", emitterPattern, RouteAccess::ClubWrite, [&state](RouteContext &context) {
    const QString clubId = clubIdOf(context);
    const QString id = context.param(QStringLiteral("emitterId"));
    const std::optional<QJsonObject> stored = state.store.get(emittersOf(clubId), id);
    if (!stored) {
      throw HttpError(404, QStringLiteral("No existe ese emisor"));
    }
    // An emitter that has issued documents is refused here and can be disabled by editing it.
    if (stored->value(QStringLiteral("issued_documents")).toInt() > 0) {
      throw HttpError(409, QStringLiteral("Este emisor ya emitió comprobantes: deshabilitalo "
                                          "desde Editar."));
    }
    state.store.remove(emittersOf(clubId), id);
    return StandinResponse::noContent();
  });

  on("GET", clubPattern + QStringLiteral("/fiscal-documents"), RouteAccess::ClubRead,
     [&state](RouteContext &context) {
       return StandinResponse::json(200, documentList(state, clubIdOf(context), context.request));
     });
  on("GET", documentsPattern + QStringLiteral("/download"), RouteAccess::ClubRead,
     [&state](RouteContext &context) {
       // An unknown document ends in a 404 before a file is made for it. The PDF is built from the
       // document at the time of the request, and the answer is a link to it, not its bytes.
       const QJsonObject document =
           requireDocument(state, clubIdOf(context), context.param(QStringLiteral("documentId")));
       const QString file = state.store.addFile(pdfOf(document));
       return StandinResponse::json(
           200, QJsonObject{
                    {QStringLiteral("url"), state.publicBase + QStringLiteral("/media/") + file}});
     });
  on("POST", documentsPattern + QStringLiteral("/receptor"), RouteAccess::ClubWrite,
     [&state](RouteContext &context) {
       const QString clubId = clubIdOf(context);
       const QString id = context.param(QStringLiteral("documentId"));
       // Called for its 404: the merge below is dereferenced without another test.
       requireDocument(state, clubId, id);
       const BodyReader body(context.body);
       // These three reads are made for their checks alone; the values are not kept in the
       // document.
       body.requiredInteger(QStringLiteral("doc_tipo"));
       body.requiredFilledText(QStringLiteral("doc_nro"));
       body.requiredInteger(QStringLiteral("condicion_iva_receptor"));
       // Back to authorized, the document enters the authorized totals and the monthly book again,
       // and can be voided.
       return StandinResponse::json(
           200, *state.store.merge(documentsOf(clubId), id,
                                   {{QStringLiteral("status"), QStringLiteral("authorized")},
                                    {QStringLiteral("cae"), QStringLiteral("75120000000099")}}));
     });
  on("POST", documentsPattern + QStringLiteral("/void"), RouteAccess::ClubWrite,
     [&state](RouteContext &context) {
       const QString clubId = clubIdOf(context);
       const QJsonObject original =
           requireDocument(state, clubId, context.param(QStringLiteral("documentId")));
       if (original.value(QStringLiteral("doc_kind")).toString() != u"factura" ||
           original.value(QStringLiteral("status")).toString() != u"authorized") {
         throw HttpError(409, QStringLiteral("Solo se anula una factura autorizada"));
       }
       if (!original.value(QStringLiteral("voided_at")).isNull()) {
         throw HttpError(409, QStringLiteral("Esta factura ya está anulada: no se emite otra nota "
                                             "de crédito."));
       }
       const QString originalId = original.value(QStringLiteral("id")).toString();
       const qint64 total = original.value(QStringLiteral("total_cents")).toInteger();
       // What can still be credited: an invoice of 10000 with 3000 already credited leaves 7000,
       // and a request without amount_cents takes all of it. It has to be computed before the new
       // note is issued, or that note would count against itself.
       const qint64 left = total - creditedCents(state, clubId, originalId);
       const qint64 amount =
           BodyReader(context.body).optionalInteger(QStringLiteral("amount_cents")).value_or(left);
       // The two limits answer differently. For that invoice, 12000 exceeds the invoice itself and
       // is a 422; 8000 fits the invoice but not the 7000 left, which is the 409 below.
       if (amount <= 0 || amount > total) {
         throw HttpError(422, QStringLiteral("El importe a anular supera el de la factura"));
       }
       if (amount > left) {
         throw HttpError(409, QStringLiteral("Ese importe supera lo que queda por acreditar de "
                                             "la factura: ya tiene notas de crédito."));
       }
       const QJsonObject note = issue(state, clubId, QStringLiteral("nota_credito"), amount,
                                      {{QStringLiteral("related_document_id"), originalId},
                                       {QStringLiteral("related_numero_label"),
                                        original.value(QStringLiteral("numero_label"))}});
       // The invoice counts as voided once the notes cover it in full. After a partial credit it
       // stays in force, further notes can follow, and its payment still counts as invoiced.
       if (amount == left) {
         state.store.merge(documentsOf(clubId), originalId,
                           {{QStringLiteral("voided_at"), nowIso()}});
       }
       return StandinResponse::json(200, note);
     });
  on("POST", documentsPattern + QStringLiteral("/debit-note"), RouteAccess::ClubWrite,
     [&state](RouteContext &context) {
       const QString clubId = clubIdOf(context);
       const QJsonObject note =
           requireDocument(state, clubId, context.param(QStringLiteral("documentId")));
       if (note.value(QStringLiteral("doc_kind")).toString() != u"nota_credito") {
         throw HttpError(409, QStringLiteral("Solo se revierte una nota de crédito"));
       }
       const QString noteId = note.value(QStringLiteral("id")).toString();
       // A credit note can be reverted once. The debit note found here is also what makes
       // creditedCents leave the credit note out, so the amount becomes available to credit again.
       if (!relatedDocuments(state, clubId, noteId, QStringLiteral("nota_debito")).isEmpty()) {
         throw HttpError(409, QStringLiteral("Esta nota de crédito ya fue revertida: no se emite "
                                             "otra nota de débito."));
       }
       // The invoice it voided is in force again.
       const QString invoiceId = note.value(QStringLiteral("related_document_id")).toString();
       // A note whose related_document_id is null gives an empty id, for which fiscalDocument
       // returns nothing, and the step is skipped. Otherwise voided_at goes back to an explicit
       // null, the value the void route and invoiceOfPayment test for.
       if (fiscalDocument(state, clubId, invoiceId)) {
         state.store.merge(documentsOf(clubId), invoiceId,
                           {{QStringLiteral("voided_at"), QJsonValue::Null}});
       }
       // The debit note is for the whole credit note, with no partial amount, and points to the
       // note and not to the invoice. relatedDocuments depends on that link.
       return StandinResponse::json(
           200, issue(state, clubId, QStringLiteral("nota_debito"),
                      note.value(QStringLiteral("total_cents")).toInteger(),
                      {{QStringLiteral("related_document_id"), note.value(QStringLiteral("id"))},
                       {QStringLiteral("related_numero_label"),
                        note.value(QStringLiteral("numero_label"))}}));
     });
  on("POST", documentsPattern + QStringLiteral("/retry"), RouteAccess::ClubWrite,
     [&state](RouteContext &context) {
       const QString clubId = clubIdOf(context);
       const QString id = context.param(QStringLiteral("documentId"));
       requireDocument(state, clubId, id);
       // The earlier error is cleared along with the change of status. A queued document no longer
       // counts as failed, so it blocks a second invoice for its payment.
       state.store.merge(documentsOf(clubId), id,
                         {{QStringLiteral("status"), QStringLiteral("queued")},
                          {QStringLiteral("last_error"), QJsonValue::Null}});
       return StandinResponse::json(202, QJsonObject{});
     });
  on("POST", clubPattern + QStringLiteral("/fiscal-backfill"), RouteAccess::ClubWrite,
     [&state](RouteContext &context) {
       const BodyReader body(context.body);
       const QDate from =
           QDate::fromString(body.requiredText(QStringLiteral("date_from")), Qt::ISODate);
       const QDate to =
           QDate::fromString(body.requiredText(QStringLiteral("date_to")), Qt::ISODate);
       // The two days may be the same, which asks for that single day; an end before the start is
       // refused.
       if (!from.isValid() || !to.isValid() || to < from) {
         throw HttpError(422, QStringLiteral("Elegí un período válido"));
       }
       int enqueued = 0;
       int skipped = 0;
       const QString clubId = clubIdOf(context);
       for (const QJsonObject &payment :
            state.store.list(clubPath(clubId, QStringLiteral("payments")))) {
         const QDate day = timeOf(payment, "paid_at").date();
         // Both ends are included. A payment without a valid paid_at has no day and enters neither
         // count.
         if (!day.isValid() || day < from || day > to) {
           continue;
         }
         // Each payment in the range goes to exactly one of the two counters, by the flag that the
         // invoice route sets.
         payment.value(QStringLiteral("invoiced")).toBool() ? ++skipped : ++enqueued;
       }
       return StandinResponse::json(200,
                                    QJsonObject{{QStringLiteral("enqueued"), enqueued},
                                                {QStringLiteral("skipped_existing"), skipped}});
     });
  on("GET", clubPattern + QStringLiteral("/fiscal-billing-status"), RouteAccess::ClubRead,
     [&state](RouteContext &context) {
       const QString clubId = clubIdOf(context);
       const QJsonObject config = fiscalConfig(state, clubId);
       // Starts from the amount the configuration gives as billed elsewhere, 0 when there is none.
       // The club's own authorized documents are added to it and its credit notes subtracted.
       qint64 total = config.value(QStringLiteral("facturacion_externa_12m_cents")).toInteger();
       for (const QJsonObject &document : state.store.list(documentsOf(clubId))) {
         if (document.value(QStringLiteral("status")).toString() == u"authorized") {
           const qint64 cents = document.value(QStringLiteral("total_cents")).toInteger();
           total += document.value(QStringLiteral("doc_kind")).toString() == u"nota_credito"
                        ? -cents
                        : cents;
         }
       }
       // Without a numeric cap the answer carries null for the cap and its percentage, and
       // near_cap is false. A cap of 0 gives a share of 0 instead of a division by zero. With a
       // cap of 10000000, a total of 8000000 gives 0.8, the first value for which near_cap is
       // true.
       const QJsonValue cap = config.value(QStringLiteral("monotributo_tope_anual_cents"));
       // A fraction of the cap, 1.0 being the cap itself, as the panel reads it.
       const double share =
           cap.isDouble() && cap.toInteger() > 0 ? double(total) / cap.toInteger() : 0.0;
       return StandinResponse::json(
           200, QJsonArray{
                    QJsonObject{{QStringLiteral("emitter_id"), QJsonValue::Null},
                                {QStringLiteral("label"), QStringLiteral("Principal")},
                                {QStringLiteral("cuit"), config.value(QStringLiteral("cuit"))},
                                {QStringLiteral("total_12m_cents"), total},
                                {QStringLiteral("cap_cents"), cap.isDouble() ? cap : QJsonValue()},
                                {QStringLiteral("percent_of_cap"),
                                 cap.isDouble() ? QJsonValue(share) : QJsonValue()},
                                {QStringLiteral("near_cap"), share >= 0.8}}});
     });
  on("GET", clubPattern + QStringLiteral("/fiscal-documents-export"), RouteAccess::ClubRead,
     [&state](RouteContext &context) {
       const QString period = context.request.queryValue(QStringLiteral("period"));
       // The length is what is checked here. Six characters that match no month give a file with
       // just the header row.
       if (period.size() != 6) {
         throw HttpError(422, QStringLiteral("El período va como AAAAMM"));
       }
       return StandinResponse::bytes("text/csv; charset=utf-8",
                                     libroIva(state, clubIdOf(context), period));
     });
}
