/*
 * Reads analytics, fiscal and tab records from literal JSON and checks their defaults, the values
 * they keep, the answers they refuse and the small yes-or-no getters built on them. The refusal
 * rows name a record as text; readerOf turns that name into a call of its fromJson, which must
 * throw a FormatError. Small helpers supply the parts a record cannot do without, such as the two
 * ends of a period, so that a test spells out just the keys it is about. The helpers hold
 * constants only, and no test depends on another.
 */
#include "core/json/format_error.h"
#include "models/analytics_records.h"
#include "models/fiscal_records.h"
#include "models/tab_records.h"
#include "support/test_waits.h"

#include <QJsonDocument>
#include <QTimeZone>

#include <functional>

// Analytics, fiscal documents and tabs: the records the desk and the office read their money
// from.

namespace {

// Stops the run on a literal that is not an object. Otherwise a typo would become an empty object,
// and a row that expects a failure could pass because of missing keys instead of the fault it
// names.
QJsonObject parse(const QByteArray &text) {
  const QJsonDocument document = QJsonDocument::fromJson(text);
  if (!document.isObject()) {
    qFatal("test JSON is not an object: %s", text.constData());
  }
  return document.object();
}

// The bare members of an object, without braces, so that withPeriod can join more keys to them.
// One time has milliseconds and the other has none, so both forms are read.
const QByteArray period = R"("from_at":"2025-03-01T03:00:00.000Z","to_at":"2025-03-08T03:00:00Z")";

// The comma is added only when something follows, since JSON allows no trailing one. For example,
// "totals":[3] becomes {"from_at":...,"to_at":...,"totals":[3]}, and an empty rest leaves just the
// two times.
QByteArray withPeriod(const QByteArray &rest) {
  return "{" + period + (rest.isEmpty() ? QByteArray() : "," + rest) + "}";
}

// A tab line without qty, and with a created_at that has no zone; tabDefaults relies on both to
// check the default quantity and the reading of local times.
const QByteArray tabLine =
    R"({"id":"i1","name":"Agua","line_total_cents":1500,"unit_price_cents":1500,
        "created_at":"2025-03-01T18:00:00"})";

using Reader = std::function<void(const QJsonObject &)>;

// The table is built at the first call and kept for the later ones. The lambdas drop the record,
// as the rows that use them look only for a throw.
Reader readerOf(const QString &record) {
  static const QHash<QString, Reader> readers{
      {"DashboardOut", [](const QJsonObject &j) { DashboardOut::fromJson(j); }},
      {"RevenueOut", [](const QJsonObject &j) { RevenueOut::fromJson(j); }},
      {"OccupancyOut", [](const QJsonObject &j) { OccupancyOut::fromJson(j); }},
      {"NoShowOut", [](const QJsonObject &j) { NoShowOut::fromJson(j); }},
      {"FiscalDocumentOut", [](const QJsonObject &j) { FiscalDocumentOut::fromJson(j); }},
      {"ClubFiscalConfigOut", [](const QJsonObject &j) { ClubFiscalConfigOut::fromJson(j); }},
      {"FiscalBillingStatus", [](const QJsonObject &j) { FiscalBillingStatus::fromJson(j); }},
      {"TabSummaryOut", [](const QJsonObject &j) { TabSummaryOut::fromJson(j); }},
      {"TabOut", [](const QJsonObject &j) { TabOut::fromJson(j); }},
  };
  // An unknown name gives an empty function, which answersThatFail checks before calling it.
  return readers.value(record);
}

} // namespace

class TestMoneyRecords : public QObject {
  Q_OBJECT
private slots:
  void analyticsDefaults() {
    // A dashboard needs no key at all, unlike the period records below, which go through
    // withPeriod for their two times.
    const DashboardOut dashboard = DashboardOut::fromJson({});
    QCOMPARE(dashboard, (DashboardOut{0, 0, 0}));

    const RevenueOut revenue = RevenueOut::fromJson(parse(withPeriod({})));
    QVERIFY(revenue.totals.isEmpty());
    QVERIFY(revenue.byMethod.isEmpty());

    const RevenueOut mixed = RevenueOut::fromJson(parse(withPeriod(
        R"("totals":[{"purpose":"booking","amount_cents":500000}],"by_method":[{"amount_cents":7}])")));
    // The two kinds of revenue line differ in their default currency: USD by purpose, ARS by
    // method. value(0) gives a default-made line if the list is empty, so a lost line leads to a
    // failed comparison and not to an access out of range.
    QCOMPARE(mixed.totals.value(0).currency, QStringLiteral("USD"));
    QCOMPARE(mixed.totals.value(0).amountCents, 500000);
    QCOMPARE(mixed.byMethod.value(0).currency, QStringLiteral("ARS"));
    QCOMPARE(mixed.byMethod.value(0).paymentMethod, QStringLiteral("otro"));

    // The 1 is written without a decimal point on purpose: a whole JSON number must be accepted
    // where a fraction is kept.
    QCOMPARE(OccupancyOut::fromJson(parse(withPeriod(R"("occupancy_rate":1)"))).occupancyRate, 1.0);
    QCOMPARE(OccupancyOut::fromJson(parse(withPeriod({}))).occupancyRate, 0.0);
    QCOMPARE(NoShowOut::fromJson(parse(withPeriod(R"("no_show_count":4)"))).noShowCount, 4);
  }

  // Keys that are checked though not kept still fail their record.
  void answersThatFail_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("revenue without to_at")
        << "RevenueOut" << QByteArray(R"({"from_at":"2025-03-01T03:00:00Z"})");
    QTest::newRow("revenue with to_at not a date")
        << "RevenueOut" << QByteArray(R"({"from_at":"2025-03-01T03:00:00Z","to_at":"ayer"})");
    // withPeriod makes the rest of the object valid, so the 3 in the list is the only thing left
    // to refuse.
    QTest::newRow("revenue total not an object") << "RevenueOut" << withPeriod(R"("totals":[3])");
    QTest::newRow("no-show late count as text")
        << "NoShowOut" << withPeriod(R"("late_cancel_count":"3")");
    QTest::newRow("occupancy booked minutes as text")
        << "OccupancyOut" << withPeriod(R"("booked_minutes":"60")");
    // 12.5 is a number, but this percentage is kept whole, so it is refused and not cut to 12.
    QTest::newRow("dashboard pct as fraction")
        << "DashboardOut" << QByteArray(R"({"occupancy_pct":12.5})");
    QTest::newRow("document without id") << "FiscalDocumentOut" << QByteArray("{}");
    QTest::newRow("document cbte_tipo as text")
        << "FiscalDocumentOut" << QByteArray(R"({"id":"d","cbte_tipo":"6"})");
    QTest::newRow("settings without club_id") << "ClubFiscalConfigOut" << QByteArray("{}");
    // One wrong item is enough: the 2 after a valid "a" fails the whole record.
    QTest::newRow("settings purpose not a text")
        << "ClubFiscalConfigOut" << QByteArray(R"({"club_id":"c","enabled_purposes":["a",2]})");
    QTest::newRow("billing status cuit as number")
        << "FiscalBillingStatus" << QByteArray(R"({"cuit":20123})");
    // A fault inside a nested line fails the tab that holds it. The line matches tabLine except
    // for the missing unit_price_cents.
    QTest::newRow("tab line without unit price")
        << "TabOut"
        << QByteArray(R"({"id":"t","club_id":"c","opened_at":"2025-03-01T18:00:00","items":[
             {"id":"i1","name":"Agua","line_total_cents":1500,"created_at":"2025-03-01T18:00:00"}]})");
    // A tab needs club_id, while the TabSummaryOut read in tabDefaults does without it.
    QTest::newRow("tab without club_id")
        << "TabOut" << QByteArray(R"({"id":"t","opened_at":"2025-03-01T18:00:00"})");
    QTest::newRow("tab without opened_at") << "TabOut" << QByteArray(R"({"id":"t","club_id":"c"})");
    QTest::newRow("summary settled_at not a date")
        << "TabSummaryOut"
        << QByteArray(R"({"id":"t","opened_at":"2025-03-01T18:00:00","settled_at":"x"})");
  }
  void answersThatFail() {
    QFETCH(QString, record);
    QFETCH(QByteArray, json);
    const Reader read = readerOf(record);
    // Calling an empty std::function would throw std::bad_function_call; this check reports a name
    // missing from readerOf clearly instead.
    QVERIFY(read);
    QVERIFY_THROWS_EXCEPTION(FormatError, read(parse(json)));
  }

  void documentGetters_data() {
    QTest::addColumn<QByteArray>("json");
    // authorized, needsReceptor, error, voided, creditNote, debitNote
    QTest::addColumn<QList<bool>>("flags");
    QTest::newRow("only an id: a pending invoice")
        << QByteArray(R"({"id":"d"})") << QList<bool>{false, false, false, false, false, false};
    // The flags are not exclusive. A document voided after it was authorized keeps its status, and
    // voided_at alone makes it count as voided.
    QTest::newRow("authorized and voided")
        << QByteArray(R"({"id":"d","status":"authorized","voided_at":"2025-03-01"})")
        << QList<bool>{true, false, false, true, false, false};
    // Waiting for the buyer's id counts as an error too, so two flags are set by one status.
    QTest::newRow("needs the buyer's id")
        << QByteArray(R"({"id":"d","status":"needs_receptor_id"})")
        << QList<bool>{false, true, true, false, false, false};
    QTest::newRow("error") << QByteArray(R"({"id":"d","status":"error"})")
                           << QList<bool>{false, false, true, false, false, false};
    QTest::newRow("dead letter") << QByteArray(R"({"id":"d","status":"dead_letter"})")
                                 << QList<bool>{false, false, true, false, false, false};
    // The second way to be voided: by status, with no voided_at.
    QTest::newRow("voided by status") << QByteArray(R"({"id":"d","status":"voided"})")
                                      << QList<bool>{false, false, false, true, false, false};
    QTest::newRow("credit note") << QByteArray(R"({"id":"d","doc_kind":"nota_credito"})")
                                 << QList<bool>{false, false, false, false, true, false};
    QTest::newRow("debit note") << QByteArray(R"({"id":"d","doc_kind":"nota_debito"})")
                                << QList<bool>{false, false, false, false, false, true};
  }
  void documentGetters() {
    QFETCH(QByteArray, json);
    QFETCH(QList<bool>, flags);
    const FiscalDocumentOut document = FiscalDocumentOut::fromJson(parse(json));
    // The order must match that of the flags in the rows, because the lists are compared position
    // by position.
    const QList<bool> got{document.isAuthorized(), document.needsReceptor(),
                          document.isError(),      document.isVoided(),
                          document.isCreditNote(), document.isDebitNote()};
    QCOMPARE(got, flags);
  }

  void documentDefaults() {
    const FiscalDocumentOut document = FiscalDocumentOut::fromJson(parse(R"({"id":"d"})"));
    QCOMPARE(document.docKind, QStringLiteral("factura"));
    QCOMPARE(document.status, QStringLiteral("pending"));
    QCOMPARE(document.totalCents, 0);
    // The totals are read from the answer and not worked out from the items: the page holds two
    // documents while total is 7. error_count is absent and so becomes 0.
    const FiscalDocumentListOut page = FiscalDocumentListOut::fromJson(parse(
        R"({"items":[{"id":"a"},{"id":"b","total_cents":12100}],"total":7,"authorized_total_cents":12100})"));
    QCOMPARE(page.items.size(), 2);
    QCOMPARE(page.items.value(1).id, QStringLiteral("b"));
    QCOMPARE(page.total, 7);
    QCOMPARE(page.errorCount, 0);
    QCOMPARE(page.authorizedTotalCents, 12100);
  }

  void settingsAndEmitterDefaults() {
    const ClubFiscalConfigOut config = ClubFiscalConfigOut::fromJson(parse(R"({"club_id":"c"})"));
    QVERIFY(!config.enabled);
    // Among the defaults this switch starts on while enabled starts off, so a missing key does not
    // mean false for both.
    QVERIFY(config.emailDeliveryEnabled);
    QCOMPARE(config.fiscalStatus, QStringLiteral("pending_config"));
    QCOMPARE(config.condicionIvaEmisor, QStringLiteral("monotributo"));
    QCOMPARE(config.ambiente, QStringLiteral("homologacion"));
    // With no key sent, enabledPurposes holds no value at all, which is different from holding an
    // empty list.
    QVERIFY(!config.puntoVenta && !config.enabledPurposes && !config.hasCertificate);

    const ClubFiscalConfigOut full = ClubFiscalConfigOut::fromJson(parse(
        R"({"club_id":"c","punto_venta":3,"enabled_purposes":["booking","shop"],
            "invoice_payment_methods":{"cash":true},"monotributo_tope_anual_cents":1234567890123})"));
    // Now the optional keys are present, and the record must hold them as sent, including the
    // payment methods as a JSON object of their own.
    QCOMPARE(full.puntoVenta, 3);
    QCOMPARE(full.enabledPurposes, (QStringList{"booking", "shop"}));
    QCOMPARE(full.invoicePaymentMethods->value("cash").toBool(), true);
    // 1234567890123 does not fit in 32 bits, so the yearly cap must be kept as a 64-bit number.
    QCOMPARE(full.monotributoTopeAnualCents, 1234567890123LL);

    const FiscalEmitterOut emitter = FiscalEmitterOut::fromJson(parse(R"({"id":"e"})"));
    QCOMPARE(emitter.label, QStringLiteral("Emisor"));
    QVERIFY(emitter.enabled);
    QVERIFY(!emitter.handlesTournamentDays);

    // This record reads without an id of any kind; emitterId then holds no value and the label
    // takes the same default as an emitter's.
    const FiscalBillingStatus status =
        FiscalBillingStatus::fromJson(parse(R"({"percent_of_cap":87,"total_12m_cents":5})"));
    QCOMPARE(status.percentOfCap, 87.0);
    QVERIFY(!status.emitterId);
    QCOMPARE(status.label, QStringLiteral("Emisor"));
    QVERIFY(!status.nearCap);
  }

  void tabDefaults() {
    // opened_at carries its own offset, while the line joined in from tabLine has none, so both
    // forms are read in one tab.
    const TabOut tab = TabOut::fromJson(
        parse(R"({"id":"t","club_id":"c","opened_at":"2025-03-01T18:00:00-03:00","items":[)" +
              tabLine + "]}"));
    QCOMPARE(tab.displayName, QStringLiteral("Cliente"));
    QCOMPARE(tab.status, QStringLiteral("open"));
    QCOMPARE(tab.currency, QStringLiteral("ARS"));
    QVERIFY(tab.isOpen());
    QCOMPARE(tab.items.size(), 1);
    QCOMPARE(tab.items.value(0).qty, 1);
    QCOMPARE(tab.items.value(0).lineTotalCents, 1500);
    // Without a zone a time is the club's wall-clock time.
    QCOMPARE(tab.items.value(0).createdAt,
             QDateTime(QDate(2025, 3, 1), QTime(18, 0), Qt::UTC).addSecs(3 * 3600));

    // The items key is absent here and the tab still reads. isOpen() has to turn false with the
    // status "settled".
    const TabOut settled = TabOut::fromJson(parse(
        R"({"id":"t","club_id":"c","opened_at":"2025-03-01T18:00:00Z","status":"settled",
            "settled_at":"2025-03-01T20:00:00Z"})"));
    QVERIFY(!settled.isOpen());
    QVERIFY(settled.settledAt.has_value());

    const TabSummaryOut summary = TabSummaryOut::fromJson(
        parse(R"({"id":"t","opened_at":"2025-03-01T18:00:00Z","status":"open","total_cents":12500,
                  "paid_cents":5000,"user_id":"u1"})"));
    QCOMPARE(summary.displayName, QStringLiteral("Cliente"));
    // What is still owed is the total less the part paid: 12500 - 5000 = 7500 cents.
    QCOMPARE(summary.totalCents - summary.paidCents, 7500);
    QCOMPARE(summary.userId, QStringLiteral("u1"));
    QVERIFY(!summary.bookingId);
  }
};

QTEST_GUILESS_MAIN(TestMoneyRecords)
#include "test_money_records.moc"
