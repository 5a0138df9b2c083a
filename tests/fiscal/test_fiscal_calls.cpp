/*
 * Checks how the club, tab and fiscal report repositories turn calls into HTTP requests and read
 * the answers, against a fake service that runs in the test. A table pairs calls with the method,
 * path, query and body they must send and the answer they get, and a shared helper plays one row
 * at a time. The remaining tests set answers on the fake first, then run a call to its end and
 * look at the result or the exception. The fake is made anew before each test or row, and the
 * repositories have to be built after it because they take its address.
 */
#include "core/http/build_http_client.h"
#include "core/http/request_failure.h"
#include "core/json/format_error.h"
#include "repositories/clubs_repository.h"
#include "repositories/fiscal_reports_repository.h"
#include "repositories/tabs_repository.h"
#include "support/fake_service.h"
#include "support/repository_table.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QJsonArray>
#include <QTimeZone>

#include <functional>
#include <memory>

// The money side of the service: dashboard and analytics, invoicing and the fiscal area, tabs.

namespace {

// The three repositories are built over the same client, so whichever one a row uses, its request
// reaches the same fake service.
struct Repositories {
  ClubsRepository clubs;
  TabsRepository tabs;
  FiscalReportsRepository reports;
};

using Call = RepositoryCall<Repositories>;
// Each lambda has a type of its own, while a table column holds just one. Wrapping them all as
// Call lets every row share the column, and `auto &r` in the lambdas takes the Repositories it is
// run with.
template <class F> Call call(F run) {
  return operation<Repositories>(run);
}

// The space and the slash are there on purpose: an id must be percent-encoded as one path segment.
// A raw slash would split it in two, so "c 1/x" has to arrive as "c%201%2Fx".
const QString club = QStringLiteral("c 1/x");
const QString base = QStringLiteral("/clubs/c%201%2Fx");

// Local midnight of 1 March 2025 in Buenos Aires, and a week later.
const QDateTime from(QDate(2025, 3, 1), QTime(0, 0), QTimeZone("America/Argentina/Buenos_Aires"));
// Buenos Aires is three hours behind UTC, so these two local midnights are 03:00 UTC on 1 and 8
// March. The expected queries hold those UTC times, which shows that the repository converts them.
const QDateTime to = from.addDays(7);

const QJsonObject period{{"from_at", "2025-03-01T03:00:00.000Z"},
                         {"to_at", "2025-03-08T03:00:00.000Z"}};
// An id alone is enough for the calls that read a document back.
const QJsonObject document{{"id", "d1"}};
const QJsonObject tab{{"id", "t/1"}, {"club_id", "c"}, {"opened_at", "2025-03-01T18:00:00"}};
const QJsonObject fiscalConfig{{"club_id", "c"}};
const QJsonObject none;

using Query = QueryItems;

} // namespace

// Qt Test stores column values as QVariant, which needs the type registered. The macro has to
// stand outside the unnamed namespace and before the first use of Call as a column.
Q_DECLARE_METATYPE(Call)

class TestFiscalCalls : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeService> fake_;

  // Needs the fake from init(), as the base URL is read at the moment of the call.
  Repositories repositories() const {
    const auto client = buildHttpClient(fake_->baseUrl(), QStringLiteral("tok"));
    return {ClubsRepository(client), TabsRepository(client), FiscalReportsRepository(client)};
  }

private slots:
  // Qt Test runs this before every row as well, so neither answers nor logged requests carry over
  // from one row to the next.
  void init() { fake_ = std::make_unique<FakeService>(); }
  void cleanup() { fake_.reset(); }

  void sendsOneRequestPerOperation_data() {
    // The helper declares the columns, and each row must stream its values in their order: call,
    // method, path, query, body sent, answer.
    addPathQueryColumns<Repositories>();

    // Null means that no body is expected. It differs from an empty object, which has to be sent
    // as {}.
    const QJsonValue noBody(QJsonValue::Null);
    // QJsonDocument takes arrays and objects through separate constructors, hence the choice.
    // Answers are bytes, so that some rows can reply with text that isn't JSON.
    const auto json = [](const QJsonValue &value) {
      return value.isArray() ? QJsonDocument(value.toArray()).toJson()
                             : QJsonDocument(value.toObject()).toJson();
    };
    const Query periodSent{{"from_at", "2025-03-01T03:00:00.000Z"},
                           {"to_at", "2025-03-08T03:00:00.000Z"}};

    QTest::newRow("getDashboard") << call([](auto &r) { return r.clubs.getDashboard(club); })
                                  << "GET" << base + "/dashboard" << Query{} << noBody
                                  << json(none);
    QTest::newRow("getRevenue") << call([](auto &r) { return r.clubs.getRevenue(club, from, to); })
                                << "GET" << base + "/admin/analytics/revenue" << periodSent
                                << noBody << json(period);
    QTest::newRow("getNoShow") << call([](auto &r) { return r.clubs.getNoShow(club, from, to); })
                               << "GET" << base + "/admin/analytics/no-show" << periodSent << noBody
                               << json(period);
    QTest::newRow("getOccupancy") << call([](auto &r) {
      return r.clubs.getOccupancy(club, from, to);
    }) << "GET" << base + "/admin/analytics/occupancy"
                                  << periodSent << noBody << json(period);
    // The payment id is encoded like the club's: "p/1" becomes "p%2F1".
    QTest::newRow("invoicePayment")
        << call([](auto &r) {
             return r.clubs.invoicePayment(club, "p/1", {{"consumidor_final", true}});
           })
        << "POST" << base + "/payments/p%2F1/invoice" << Query{}
        << QJsonValue(QJsonObject{{"consumidor_final", true}}) << json(document);
    QTest::newRow("getFiscalConfig")
        << call([](auto &r) { return r.clubs.getFiscalConfig(club); }) << "GET"
        << base + "/fiscal-config" << Query{} << noBody << json(fiscalConfig);
    QTest::newRow("updateFiscalConfig") << call([](auto &r) {
      return r.clubs.updateFiscalConfig(club, {{"cuit", "20"}});
    }) << "PUT" << base + "/fiscal-config"
                                        << Query{} << QJsonValue(QJsonObject{{"cuit", "20"}})
                                        << json(fiscalConfig);
    QTest::newRow("verifyFiscalConfig")
        << call([](auto &r) { return r.clubs.verifyFiscalConfig(club); }) << "POST"
        << base + "/fiscal-config/verify" << Query{} << noBody << json(none);
    // Without confirmation the parameter is left out altogether, not sent as "false".
    QTest::newRow("testInvoice without confirmation")
        << call([](auto &r) { return r.clubs.testInvoice(club, false); }) << "POST"
        << base + "/fiscal-config/test-invoice" << Query{} << noBody << json(document);
    // The confirmation travels in the query, and the POST still has no body.
    QTest::newRow("testInvoice confirming production")
        << call([](auto &r) { return r.clubs.testInvoice(club, true); }) << "POST"
        << base + "/fiscal-config/test-invoice" << Query{{"confirm_production", "true"}} << noBody
        << json(document);
    QTest::newRow("listFiscalEmitters")
        << call([](auto &r) { return r.clubs.listFiscalEmitters(club); }) << "GET"
        << base + "/fiscal-emitters" << Query{} << noBody << json(QJsonArray{});
    // Without an emitter id the save is a POST to the collection. With one, as in the next row, it
    // is a PUT to that emitter, with the same body.
    QTest::newRow("saveFiscalEmitter new")
        << call([](auto &r) {
             return r.clubs.saveFiscalEmitter(club, {{"label", "Torneos"}});
           })
        << "POST" << base + "/fiscal-emitters" << Query{}
        << QJsonValue(QJsonObject{{"label", "Torneos"}}) << json(QJsonObject{{"id", "e"}});
    QTest::newRow("saveFiscalEmitter existing")
        << call([](auto &r) {
             return r.clubs.saveFiscalEmitter(club, {{"label", "Torneos"}}, QString("e 1"));
           })
        << "PUT" << base + "/fiscal-emitters/e%201" << Query{}
        << QJsonValue(QJsonObject{{"label", "Torneos"}}) << json(QJsonObject{{"id", "e"}});
    // The answer can't be parsed as JSON on purpose: a delete must succeed without reading it.
    QTest::newRow("deleteFiscalEmitter")
        << call([](auto &r) { return r.clubs.deleteFiscalEmitter(club, "e1"); }) << "DELETE"
        << base + "/fiscal-emitters/e1" << Query{} << noBody << QByteArray("not json");
    // The skip is sent as 0 even when the caller gives none, while filters that aren't set don't
    // appear in the query.
    QTest::newRow("listFiscalDocuments with only a limit")
        << call([](auto &r) { return r.clubs.listFiscalDocuments(club, 50); }) << "GET"
        << base + "/fiscal-documents" << Query{{"skip", "0"}, {"limit", "50"}} << noBody
        << json(none);
    // The three statuses go as one comma-separated value, not as a repeated parameter. Skip 40
    // with limit 20 asks for the 41st to the 60th document.
    QTest::newRow("listFiscalDocuments filtered") << call([](auto &r) {
      return r.clubs.listFiscalDocuments(club, 20,
                                         {.status = QString("error,needs_receptor_id,dead_letter"),
                                          .dateFrom = QString("2025-03-01"),
                                          .dateTo = QString("2025-03-31"),
                                          .skip = 40});
    }) << "GET" << base + "/fiscal-documents"
                                                  << Query{{"status",
                                                            "error,needs_receptor_id,dead_letter"},
                                                           {"date_from", "2025-03-01"},
                                                           {"date_to", "2025-03-31"},
                                                           {"skip", "40"},
                                                           {"limit", "20"}}
                                                  << noBody << json(none);
    QTest::newRow("fiscalDocumentPdfUrl")
        << call([](auto &r) { return r.clubs.fiscalDocumentPdfUrl(club, "d1"); }) << "GET"
        << base + "/fiscal-documents/d1/download" << Query{} << noBody
        << json(QJsonObject{{"url", "https://x/d1.pdf"}});
    // A false flag is still sent, unlike the production confirmation above, which is left out when
    // false.
    QTest::newRow("setFiscalReceptor") << call([](auto &r) {
      return r.clubs.setFiscalReceptor(club, "d1",
                                       {.docTipo = 80,
                                        .docNro = "20123456789",
                                        .condicionIvaReceptor = 5,
                                        .saveToProfile = false});
    }) << "POST" << base + "/fiscal-documents/d1/receptor"
                                       << Query{}
                                       << QJsonValue(QJsonObject{{"doc_tipo", 80},
                                                                 {"doc_nro", "20123456789"},
                                                                 {"condicion_iva_receptor", 5},
                                                                 {"save_to_profile", false}})
                                       << json(document);
    // Without an amount the body is an empty object, not a missing one. The next row adds
    // amount_cents to void only 1500 cents.
    QTest::newRow("voidFiscalDocument whole")
        << call([](auto &r) { return r.clubs.voidFiscalDocument(club, "d1"); }) << "POST"
        << base + "/fiscal-documents/d1/void" << Query{} << QJsonValue(QJsonObject{})
        << json(document);
    QTest::newRow("voidFiscalDocument partly")
        << call([](auto &r) { return r.clubs.voidFiscalDocument(club, "d1", 1500); }) << "POST"
        << base + "/fiscal-documents/d1/void" << Query{}
        << QJsonValue(QJsonObject{{"amount_cents", 1500}}) << json(document);
    QTest::newRow("revertCreditNote")
        << call([](auto &r) { return r.clubs.revertCreditNote(club, "d1"); }) << "POST"
        << base + "/fiscal-documents/d1/debit-note" << Query{} << noBody << json(document);
    // An empty answer must be enough for a retry, since there is nothing to read from it.
    QTest::newRow("retryFiscalDocument")
        << call([](auto &r) { return r.clubs.retryFiscalDocument(club, "d1"); }) << "POST"
        << base + "/fiscal-documents/d1/retry" << Query{} << noBody << QByteArray();
    // These dates are plain calendar days and go out as given, without the UTC conversion that the
    // analytics periods get.
    QTest::newRow("fiscalBackfill")
        << call([](auto &r) { return r.clubs.fiscalBackfill(club, "2025-03-01", "2025-03-31"); })
        << "POST" << base + "/fiscal-backfill" << Query{}
        << QJsonValue(QJsonObject{{"date_from", "2025-03-01"}, {"date_to", "2025-03-31"}})
        << json(QJsonObject{{"enqueued", 3}});
    QTest::newRow("getFiscalBillingStatus")
        << call([](auto &r) { return r.clubs.getFiscalBillingStatus(club); }) << "GET"
        << base + "/fiscal-billing-status" << Query{} << noBody << json(QJsonArray{});
    QTest::newRow("exportLibroIvaCsv")
        << call([](auto &r) { return r.reports.exportLibroIvaCsv(club, "202503"); }) << "GET"
        << base + "/fiscal-documents-export" << Query{{"period", "202503"}} << noBody
        << QByteArray("a,b\n");

    QTest::newRow("listTabs open")
        << call([](auto &r) { return r.tabs.listTabs(club, "open"); }) << "GET" << base + "/tabs"
        << Query{{"status", "open"}} << noBody << json(QJsonArray{});
    // The start is a moment in time, so local midnight goes out as 03:00 UTC. The row before shows
    // that the parameter is absent when no start is given.
    QTest::newRow("listTabs settled since local midnight")
        << call([](auto &r) { return r.tabs.listTabs(club, "settled", from); }) << "GET"
        << base + "/tabs"
        << Query{{"status", "settled"}, {"settled_since", "2025-03-01T03:00:00.000Z"}} << noBody
        << json(QJsonArray{});
    QTest::newRow("getTab") << call([](auto &r) { return r.tabs.getTab(club, "t/1"); }) << "GET"
                            << base + "/tabs/t%2F1" << Query{} << noBody << json(tab);
    // The quantity wasn't given and is sent as 1. The user, the booking and the unit price are
    // unset and stay out of the body.
    QTest::newRow("charge to a tab")
        << call([](auto &r) {
             return r.tabs.charge(club, {.name = "Agua", .tabId = QString("t1")});
           })
        << "POST" << base + "/tabs/charge" << Query{}
        << QJsonValue(QJsonObject{{"tab_id", "t1"}, {"name", "Agua"}, {"qty", 1}}) << json(tab);
    // The price sent is for one unit: 2 at 350050 cents, not the total of 700100.
    QTest::newRow("charge a manual line to a booking")
        << call([](auto &r) {
             return r.tabs.charge(club, {.name = "Pelotas",
                                         .qty = 2,
                                         .userId = QString("u1"),
                                         .bookingId = QString("b1"),
                                         .unitPriceCents = 350050});
           })
        << "POST" << base + "/tabs/charge" << Query{}
        << QJsonValue(QJsonObject{{"user_id", "u1"},
                                  {"booking_id", "b1"},
                                  {"name", "Pelotas"},
                                  {"unit_price_cents", 350050},
                                  {"qty", 2}})
        << json(tab);
    QTest::newRow("removeItem") << call([](auto &r) {
      return r.tabs.removeItem(club, "t1", "i 9");
    }) << "DELETE" << base + "/tabs/t1/items/i%209"
                                << Query{} << noBody << json(tab);
    QTest::newRow("partialPayment")
        << call([](auto &r) { return r.tabs.partialPayment(club, "t1", 5000, "cash"); }) << "POST"
        << base + "/tabs/t1/partial-payment" << Query{}
        << QJsonValue(QJsonObject{{"amount_cents", 5000}, {"payment_method", "cash"}}) << json(tab);
    // The total the caller saw goes along with the payment method. The stale settle test below
    // plays the case where the service answers 409 to it.
    QTest::newRow("settle")
        << call([](auto &r) { return r.tabs.settle(club, "t1", "transfer", 7500); }) << "POST"
        << base + "/tabs/t1/settle" << Query{}
        << QJsonValue(QJsonObject{{"payment_method", "transfer"}, {"expected_total_cents", 7500}})
        << json(tab);
    QTest::newRow("voidTab") << call([](auto &r) { return r.tabs.voidTab(club, "t1"); }) << "POST"
                             << base + "/tabs/t1/void" << Query{} << noBody << json(tab);
    QTest::newRow("reopen") << call([](auto &r) { return r.tabs.reopen(club, "t1"); }) << "POST"
                            << base + "/tabs/t1/reopen" << Query{} << noBody << json(tab);
    QTest::newRow("getReceipt") << call([](auto &r) { return r.tabs.getReceipt(club, "t1"); })
                                << "GET" << base + "/tabs/t1/receipt" << Query{} << noBody
                                << json(document);
  }
  void sendsOneRequestPerOperation() { runPathQueryRow(*fake_, repositories()); }

  // Covers answers that are sparse or oddly shaped but still count as success, and what the caller
  // gets from them.
  void answersAreRead() {
    const Repositories r = repositories();
    fake_->on("POST", base + "/fiscal-config/verify").reply(200, none);
    // An empty object must read as a failed verification with no detail, and not raise an error.
    const FiscalVerification empty = runTask(r.clubs.verifyFiscalConfig(club));
    QVERIFY(!empty.ok);
    QCOMPARE(empty.detail, QString());

    // JSON numbers may arrive with a fraction. 3.0 reads as 3, and 2.9 is cut to 2, not rounded to
    // 3.
    fake_->on("POST", base + "/fiscal-backfill")
        .reply(200, QJsonObject{{"enqueued", 3.0}, {"skipped_existing", 2.9}});
    const QHash<QString, qint64> counts = runTask(r.clubs.fiscalBackfill(club, "a", "b"));
    QCOMPARE(counts.value("enqueued"), 3);
    QCOMPARE(counts.value("skipped_existing"), 2);

    // The export is the CSV as it came, even when it looks like JSON; empty stays empty.
    fake_->on("GET", base + "/fiscal-documents-export").reply(200, "{\"a\":1}", "application/json");
    // A second answer on the same route waits behind the first: the first export below gets the
    // JSON-like text, the second gets the empty body.
    fake_->on("GET", base + "/fiscal-documents-export").reply(200, QByteArray());
    QCOMPARE(runTask(r.reports.exportLibroIvaCsv(club, "202503")), QStringLiteral("{\"a\":1}"));
    QCOMPARE(runTask(r.reports.exportLibroIvaCsv(club, "202503")), QString());

    fake_->on("GET", base + "/fiscal-documents/d1/download")
        .reply(200, QJsonObject{{"url", "https://x/d1.pdf"}});
    QCOMPARE(runTask(r.clubs.fiscalDocumentPdfUrl(club, "d1")), QStringLiteral("https://x/d1.pdf"));

    // No invoice yet: anything but an object is none, not a failure.
    fake_->on("GET", base + "/tabs/t1/receipt").reply(200, QByteArray());
    QVERIFY(!runTask(r.tabs.getReceipt(club, "t1")));
    // An array is no receipt even when it holds a document, so the reader must not reach into it.
    fake_->on("GET", base + "/tabs/t2/receipt").reply(200, QJsonArray{document});
    QVERIFY(!runTask(r.tabs.getReceipt(club, "t2")));
    fake_->on("GET", base + "/tabs/t3/receipt").reply(200, document);
    QCOMPARE(runTask(r.tabs.getReceipt(club, "t3"))->id, QStringLiteral("d1"));
  }

  // The counterpart of the test above: here the answer lacks something the caller can't do
  // without, so a FormatError must come out instead of a made-up value.
  void wrongAnswersFail() {
    const Repositories r = repositories();
    // A count written as text is refused, although 3.0 is accepted as a number.
    fake_->on("POST", base + "/fiscal-backfill").reply(200, QJsonObject{{"enqueued", "3"}});
    QVERIFY_THROWS_EXCEPTION(FormatError, runTask(r.clubs.fiscalBackfill(club, "a", "b")));
    // The key is there but its value is null, which must not turn into an empty link.
    fake_->on("GET", base + "/fiscal-documents/d1/download").reply(200, QJsonObject{{"url", {}}});
    QVERIFY_THROWS_EXCEPTION(FormatError, runTask(r.clubs.fiscalDocumentPdfUrl(club, "d1")));
    // An empty body fails for a tab, whereas for a receipt it means that there is none.
    fake_->on("GET", base + "/tabs/t1").reply(200, QByteArray());
    QVERIFY_THROWS_EXCEPTION(FormatError, runTask(r.tabs.getTab(club, "t1")));
  }

  // The tab changed elsewhere: the caller gets the status and the body to reload and explain.
  void staleSettleReachesTheCallerAs409() {
    const QJsonObject detail{{"detail", "La cuenta cambió, revisala antes de cobrar"}};
    fake_->on("POST", base + "/tabs/t1/settle").reply(409, detail);
    try {
      runTask(repositories().tabs.settle(club, "t1", "cash", 7500));
      // Reached only if the settle returns normally. Without this line the test would pass when no
      // exception is thrown.
      QFAIL("settle went through");
    } catch (const RequestFailure &failure) {
      // The status is optional, as a request can fail without any answer. Falling back to 0 turns
      // a missing status into a failed comparison.
      QCOMPARE(failure.statusCode().value_or(0), 409);
      QCOMPARE(failure.response()->data.toObject(), detail);
    }
  }

  // A failed call would throw out of runTask, so coming back from it is the proof of success.
  // Neither the 204 without a body nor the 202 with HTML may be parsed.
  void emptyWritesSucceedWhateverTheyAnswer() {
    const Repositories r = repositories();
    fake_->on("DELETE", base + "/fiscal-emitters/e1").reply(204);
    runTask(r.clubs.deleteFiscalEmitter(club, "e1"));
    fake_->on("POST", base + "/fiscal-documents/d1/retry").reply(202, "<html>");
    runTask(r.clubs.retryFiscalDocument(club, "d1"));
    // Both calls have to reach the service, once each. The count starts at zero because the fake
    // is new for this test.
    QCOMPARE(fake_->requests().size(), 2);
  }
};

// The calls need an event loop but no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestFiscalCalls)
#include "test_fiscal_calls.moc"
