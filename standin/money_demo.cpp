/*
 * Fills a club with demo money: tabs, payments, the invoicing settings, a second emitter and
 * fiscal documents. Small builders expand a few arguments into complete JSON objects, and
 * seedMoneyDemo inserts them or sets them as a document. They bring their own numbered ids, except
 * the emitter, which the store numbers. Times are worked out from the present moment so that the
 * data looks current on any day. Some records belong together, such as a tab's paid amount and the
 * payment behind it, and have to be changed together.
 */
#include "money_demo.h"

#include "club_records.h"
#include "standin_http.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// One line of a tab before it becomes JSON. The price is per unit in whole cents, so totals stay
// exact integers, and the name is UTF-8 text.
struct DemoLine {
  const char *name;
  int qty;
  qint64 unitCents;
};

// Builds an open tab and works out its total from the lines. The paid amount is taken as given and
// not compared with that total, so the caller has to keep the two consistent.
QJsonObject demoTab(const QString &clubId, int number, const QString &name,
                    const QJsonValue &userId, const QList<DemoLine> &lines, qint64 paidCents,
                    const QDateTime &openedAt) {
  const QString id = QStringLiteral("%1-tab-%2").arg(clubId).arg(number);
  QJsonArray items;
  qint64 total = 0;
  int line = 0;
  for (const DemoLine &demo : lines) {
    // The second tab shows the sum: 4 x 300000 plus 2 x 450000 gives 2100000, and with 500000 paid
    // 1600000 remains due.
    const qint64 lineTotal = demo.unitCents * demo.qty;
    total += lineTotal;
    // The id increments the line counter and created_at reads it afterwards, as braced lists are
    // evaluated from left to right. The first item is thus dated 600 seconds after the opening and
    // the second 1200; moving the fields around would shift these times.
    items.append(
        QJsonObject{{QStringLiteral("id"), QStringLiteral("%1-item-%2").arg(id).arg(++line)},
                    {QStringLiteral("kind"), QStringLiteral("manual")},
                    {QStringLiteral("product_id"), QJsonValue::Null},
                    {QStringLiteral("name"), QString::fromUtf8(demo.name)},
                    {QStringLiteral("qty"), demo.qty},
                    {QStringLiteral("unit_price_cents"), demo.unitCents},
                    {QStringLiteral("line_total_cents"), lineTotal},
                    {QStringLiteral("created_at"), isoUtc(openedAt.addSecs(line * 600))}});
  }
  // customer_name is filled only for a tab without an account, where the name is all there is to
  // identify the customer; with a user id it is null.
  return {{QStringLiteral("id"), id},
          {QStringLiteral("club_id"), clubId},
          {QStringLiteral("user_id"), userId},
          {QStringLiteral("display_name"), name},
          {QStringLiteral("status"), QStringLiteral("open")},
          {QStringLiteral("currency"), QStringLiteral("ARS")},
          {QStringLiteral("total_cents"), total},
          {QStringLiteral("paid_cents"), paidCents},
          {QStringLiteral("item_count"), items.size()},
          {QStringLiteral("opened_at"), isoUtc(openedAt)},
          {QStringLiteral("settled_at"), QJsonValue::Null},
          {QStringLiteral("payment_method"), QJsonValue::Null},
          {QStringLiteral("booking_id"), QJsonValue::Null},
          {QStringLiteral("tournament_id"), QJsonValue::Null},
          {QStringLiteral("customer_name"), userId.isNull() ? QJsonValue(name) : QJsonValue()},
          {QStringLiteral("customer_phone"), QJsonValue::Null},
          {QStringLiteral("items"), items}};
}

// Payments come out as already paid, with the same instant for creation and payment. The amount is
// in cents of the given currency, pesos unless the caller says otherwise.
QJsonObject payment(const QString &clubId, int number, qint64 cents, const char *method,
                    const char *purpose, const QDateTime &paidAt, const char *currency = "ARS") {
  return {{QStringLiteral("id"), QStringLiteral("%1-payment-%2").arg(clubId).arg(number)},
          {QStringLiteral("club_id"), clubId},
          {QStringLiteral("user_id"), QJsonValue::Null},
          {QStringLiteral("amount_cents"), cents},
          {QStringLiteral("currency"), QString::fromLatin1(currency)},
          {QStringLiteral("status"), QStringLiteral("paid")},
          {QStringLiteral("payment_method"), QString::fromUtf8(method)},
          {QStringLiteral("purpose"), QString::fromUtf8(purpose)},
          {QStringLiteral("created_at"), isoUtc(paidAt)},
          {QStringLiteral("paid_at"), isoUtc(paidAt)}};
}

QJsonObject document(const QString &clubId, int number, const char *status, qint64 cents,
                     const QDate &day, const QJsonValue &lastError = QJsonValue::Null) {
  // Wrapping the status in a QByteArray makes this a comparison of text; two plain char pointers
  // would compare addresses.
  const bool authorized = QByteArray(status) == "authorized";
  // Only an authorized document has a number and a cae; for other statuses both are null. Document
  // 2 gets "00001-00000002", whose first part agrees with punto_venta 1 in the settings, and the
  // cae "75120000000002".
  return {{QStringLiteral("id"), QStringLiteral("%1-doc-%2").arg(clubId).arg(number)},
          {QStringLiteral("club_id"), clubId},
          {QStringLiteral("doc_kind"), QStringLiteral("factura")},
          {QStringLiteral("status"), QString::fromUtf8(status)},
          {QStringLiteral("total_cents"), cents},
          {QStringLiteral("cbte_tipo"), 11},
          {QStringLiteral("numero_label"),
           authorized ? QJsonValue(QStringLiteral("00001-%1").arg(number, 8, 10, QLatin1Char('0')))
                      : QJsonValue()},
          {QStringLiteral("cae"),
           authorized ? QJsonValue(QStringLiteral("7512%1").arg(number, 10, 10, QLatin1Char('0')))
                      : QJsonValue()},
          {QStringLiteral("cbte_fch"), day.toString(Qt::ISODate)},
          {QStringLiteral("last_error"), lastError},
          {QStringLiteral("voided_at"), QJsonValue::Null},
          {QStringLiteral("related_numero_label"), QJsonValue::Null},
          {QStringLiteral("related_document_id"), QJsonValue::Null},
          {QStringLiteral("error_class"), QJsonValue::Null}};
}

// Some hours before now, but never before today's midnight: the day's cash and its open tabs
// hold it whenever the demo starts (a tab opened before midnight is one the day view warns of).
QDateTime earlierToday(const QDateTime &now, int hours) {
  // Takes the later of local midnight and the wanted time. At 03:00, 2 hours back gives 01:00,
  // while 5 hours back would be yesterday and becomes 00:00. Times may then coincide but never
  // swap order, so a tab is not settled before it was opened. Last night's tab skips this function
  // and goes back 26 hours, more than a day can last.
  return qMax(QDateTime(QDate::currentDate(), QTime(0, 0)).toUTC(), now.addSecs(-hours * 3600));
}

} // namespace

void seedMoneyDemo(StandinState &state, const QString &clubId) {
  // One reading serves the whole seed, so the distances between the records do not depend on how
  // long seeding takes.
  const QDateTime now = QDateTime::currentDateTimeUtc();
  const QString tabs = clubPath(clubId, QStringLiteral("tabs"));
  state.store.insert(tabs,
                     demoTab(clubId, 1, QStringLiteral("Lucía Gómez"), QStringLiteral("player-1"),
                             {{"Agua mineral 500 ml", 2, 150000}, {"Gatorade", 1, 250000}}, 0,
                             earlierToday(now, 2)));
  // A tab without an account and partly paid: its 500000 is the cash payment number 4 further
  // down.
  state.store.insert(tabs, demoTab(clubId, 2, QStringLiteral("Mesa del quincho"), QJsonValue::Null,
                                   {{"Cerveza tirada", 4, 300000}, {"Tostado", 2, 450000}}, 500000,
                                   earlierToday(now, 1)));
  // demoTab knows only open tabs, so this one is built open and then three fields are overwritten.
  // Its paid amount equals its total, and payment 1 has the same sum, method and time as the
  // settlement.
  QJsonObject settled =
      demoTab(clubId, 3, QStringLiteral("Martín Ruiz"), QStringLiteral("player-2"),
              {{"Tubo de pelotas", 1, 1200000}}, 1200000, earlierToday(now, 5));
  settled.insert(QStringLiteral("status"), QStringLiteral("settled"));
  settled.insert(QStringLiteral("settled_at"), isoUtc(earlierToday(now, 4)));
  settled.insert(QStringLiteral("payment_method"), QStringLiteral("cash"));
  state.store.insert(tabs, settled);
  // Left open last night: the day view warns about it.
  state.store.insert(tabs,
                     demoTab(clubId, 4, QStringLiteral("Grupo de los jueves"), QJsonValue::Null,
                             {{"Cerveza tirada", 6, 300000}}, 0, now.addSecs(-26 * 3600)));

  const QString payments = clubPath(clubId, QStringLiteral("payments"));
  state.store.insert(payments,
                     payment(clubId, 1, 1200000, "cash", "store_tab", earlierToday(now, 4)));
  state.store.insert(
      payments, payment(clubId, 2, 2400000, "transfer", "booking_balance", earlierToday(now, 3)));
  state.store.insert(payments, payment(clubId, 3, 2400000, "mercadopago", "booking_deposit",
                                       earlierToday(now, 2)));
  state.store.insert(payments,
                     payment(clubId, 4, 500000, "cash", "store_tab", earlierToday(now, 1)));
  // Numbered far from the payments other demos add one by one.
  state.store.insert(payments,
                     payment(clubId, 101, 800000, "cash", "class_session", earlierToday(now, 5)));
  state.store.insert(
      payments, payment(clubId, 102, 3200000, "mercadopago", "class_pack", earlierToday(now, 6)));
  // The one payment in another currency: 4000 means 40.00 dollars, so it must not be added to the
  // peso amounts.
  state.store.insert(payments, payment(clubId, 103, 4000, "otro", "tournament_registration",
                                       earlierToday(now, 2), "USD"));

  // There is one such document per club, and setting it again replaces it. Of the payments above,
  // only 2 and 3 have both a method set to true and a purpose in the list. The qint64 casts are
  // needed because these amounts exceed 32 bits and a bare literal may be ambiguous between
  // QJsonValue's constructors.
  state.store.setDocument(
      clubPath(clubId, QStringLiteral("fiscal-config")),
      {{QStringLiteral("enabled"), true},
       {QStringLiteral("fiscal_status"), QStringLiteral("active")},
       {QStringLiteral("cuit"), QStringLiteral("20301234567")},
       {QStringLiteral("razon_social"), QStringLiteral("Club Demo de Pádel")},
       {QStringLiteral("domicilio_fiscal"), QStringLiteral("Calle 7 1234, La Plata")},
       {QStringLiteral("condicion_iva_emisor"), QStringLiteral("monotributo")},
       {QStringLiteral("punto_venta"), 1},
       {QStringLiteral("ambiente"), QStringLiteral("homologacion")},
       {QStringLiteral("invoice_payment_methods"),
        QJsonObject{{QStringLiteral("mercadopago"), true},
                    {QStringLiteral("cash"), false},
                    {QStringLiteral("transfer"), true}}},
       {QStringLiteral("enabled_purposes"),
        QJsonArray{QStringLiteral("booking_deposit"), QStringLiteral("booking_balance")}},
       {QStringLiteral("monotributo_tope_anual_cents"), qint64(6828760000)},
       {QStringLiteral("facturacion_externa_12m_cents"), qint64(5800000000)},
       {QStringLiteral("has_certificate"), true}});
  // Another monotributo invoices the tournaments; having issued, it can only be disabled.
  state.store.insert(clubPath(clubId, QStringLiteral("fiscal-emitters")),
                     {{QStringLiteral("club_id"), clubId},
                      {QStringLiteral("label"), QStringLiteral("Lucía - Torneos")},
                      {QStringLiteral("cuit"), QStringLiteral("27301234568")},
                      {QStringLiteral("razon_social"), QStringLiteral("Lucía Gómez")},
                      {QStringLiteral("condicion_iva_emisor"), QStringLiteral("monotributo")},
                      {QStringLiteral("punto_venta"), 3},
                      {QStringLiteral("ambiente"), QStringLiteral("homologacion")},
                      {QStringLiteral("handles_tournament_days"), true},
                      {QStringLiteral("enabled"), true},
                      {QStringLiteral("monotributo_tope_anual_cents"), qint64(2500000000)},
                      {QStringLiteral("facturacion_externa_12m_cents"), QJsonValue::Null},
                      {QStringLiteral("has_certificate"), true},
                      {QStringLiteral("issued_documents"), 2}},
                     clubId + QStringLiteral("-emitter"));
  const QString documents = clubPath(clubId, QStringLiteral("fiscal-documents"));
  const QDate today = QDate::currentDate();
  // Documents carry no created_at, so the store stamps the moment of seeding; the date two days
  // back stands only in cbte_fch.
  state.store.insert(documents, document(clubId, 1, "authorized", 2400000, today.addDays(-2)));
  state.store.insert(documents, document(clubId, 2, "authorized", 2400000, today));
  state.store.insert(documents, document(clubId, 3, "needs_receptor_id", 9000000, today));
  // The only document with a last_error text; like the one before it, it has neither number nor
  // cae, since it is not authorized.
  state.store.insert(documents,
                     document(clubId, 4, "error", 2400000, today,
                              QStringLiteral("ARCA no respondió a tiempo; se reintentará")));
}
