// The tab detail sheet against the stand-in, read from its request log, with the payment
// ticket on a printer listening on loopback: settling what the desk was shown, the conflict
// that comes when the tab changed meanwhile, a payment whose answer the connection lost, and
// the receipt of an invoiced tab fetched without the session's token.
#include "charging/charging_fixture.h"
#include "core/platform/platform_registry.h"
#include "demo_data.h"
#include "printing/test_printer.h"
#include "providers/printer_providers.h"
#include "providers/printer_service.h"
#include "screens/tabs/tab_write_effects.h"
#include "support/fake_document_sharer.h"
#include "support/fault_proxy.h"
#include "support/find_child.h"
#include "support/standin_fixture.h"
#include "support/standin_log.h"
#include "support/test_waits.h"
#include "tab_sheet_fixture.h"
#include "widgets/snack_bar.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>

namespace {

// Starts with /api, so it serves both the fixture client's requests and the lookups in the request
// log; `desk()` gets the base URL and the club id separately.
const QString api = QStringLiteral("/api/clubs/") + demo::demoClubId;

// Callers check the size of the result before calling `first()` wherever the count matters,
// because `first()` on an empty list is not allowed.
QList<QJsonObject> logged(StandinFixture &standin, const QString &method, const QString &path) {
  return loggedRequests(standin, method, path, true);
}

// One line of a 58 mm ticket with text at both ends, as the printer receives it.
QByteArray ticketRow(const QByteArray &left, const QByteArray &right) {
  // 32 characters fill one line. `ticketRow("SALDAN", "$45")` has 6 + 3 bytes of text, so 23
  // spaces go between them and the newline follows. Sizes are counted in bytes, so both texts must
  // be plain ASCII and fit in 32 together.
  constexpr int lineWidth = 32;
  return left + QByteArray(lineWidth - left.size() - right.size(), ' ') + right + '\n';
}

} // namespace

class TabDetailStandinTest : public QObject {
  Q_OBJECT

  std::unique_ptr<StandinFixture> standin_;
  // Shared with the platform registry: the app finds the sharer there, while the test reads
  // through this pointer what was shared.
  std::shared_ptr<FakeDocumentSharer> sharer_;
  QString token_;
  QString tabId_;

  std::unique_ptr<ChargingDesk> desk() {
    return std::make_unique<ChargingDesk>(standin_->server->baseUrl() + QStringLiteral("/api"),
                                          token_, demo::demoClubId);
  }

  void send(const char *method, const QString &path, const QJsonObject &body, int expected = 200) {
    const StandinReply reply = standin_->client.sendJson(method, path, body, token_);
    QVERIFY2(reply.status == expected, reply.body.constData());
  }

  // Payment tickets on 58 mm paper go to `printer`.
  void printPaymentTicketsOn(const TestPrinter &printer) {
    // The printer must already be listening, since its port is read here. With printing on charge
    // off and a single copy, each printed job stands for one payment, and the tests can compare
    // the number of jobs with the number of payments.
    send("PUT", api + "/printer-config",
         QJsonObject{{"enabled", true},
                     {"transport", "network"},
                     {"host", "127.0.0.1"},
                     {"port", printer.serverPort()},
                     {"printer_name", QJsonValue()},
                     {"paper_width_mm", 58},
                     {"print_on_charge", false},
                     {"print_on_settle", true},
                     {"copies", 1},
                     {"kick_drawer", false}});
  }

private slots:
  void init() {
    standin_ = std::make_unique<StandinFixture>();
    token_ = standin_->demoToken();
    QVERIFY(!token_.isEmpty());
    // Registered before any desk is built, and made anew for each test so that the list of shared
    // documents starts empty.
    sharer_ = std::make_shared<FakeDocumentSharer>();
    platform::registry().set<DocumentSharer>(sharer_);
    // A tab of $125 with $50 paid on account.
    const StandinReply charged =
        standin_->client.sendJson("POST", api + "/tabs/charge",
                                  QJsonObject{{"customer_name", "Mesa 4"},
                                              {"name", "Alquiler de paletas"},
                                              {"qty", 1},
                                              {"unit_price_cents", 12500}},
                                  token_);
    QVERIFY2(charged.status == 200, charged.body.constData());
    // The service chooses the id, so every later path is built from this answer.
    tabId_ = charged.object().value("id").toString();
    // Leaves 12500 - 5000 = 7500 cents to pay, the $75 that the tests expect to see first.
    send("POST", api + "/tabs/" + tabId_ + "/partial-payment",
         QJsonObject{{"amount_cents", 5000}, {"payment_method", "cash"}});
    // The charge and payment above must not count in the tests' checks on the log.
    standin_->forgetRequests();
  }
  void cleanup() {
    // The registry outlives the test, so the fake is taken out before the next `init()` puts in
    // its own.
    platform::registry().reset<DocumentSharer>();
    standin_.reset();
  }

  // Follows a settle from click to paper: the amount on the sheet, the title of the method picker,
  // the amount sent to the service, the tab's final status and the ticket must all agree on the
  // same $75.
  void settlingChargesWhatTheDeskWasShownAndPrintsTheTicket() {
    TestPrinter printer;
    QVERIFY(printer.listenOn());
    printPaymentTicketsOn(printer);
    auto charging = desk();
    // Turns true when the sheet closes. It is shared so that both the test and the sheet's opener
    // can hold it.
    auto closed = std::make_shared<bool>(false);
    TabDetailSheet *sheet = openTabSheet(charging->anchor, tabId_, closed);
    QVERIFY(sheet);
    FIND_CHILD(QLabel, amount, sheet, "tabAmountLabel");
    FIND_CHILD(QLabel, paid, sheet, "tabPaidLabel");
    FIND_CHILD(QWidget, settle, sheet, "settleButton");
    // Waits for the sheet to show the tab, not only to hold it.
    QTRY_VERIFY(!amount->text().isEmpty());
    QCOMPARE(amount->text(), QStringLiteral("$75"));
    QCOMPARE(paid->text(), QStringLiteral("Total $125 · ya pagó $50"));
    // The button may become enabled later than the labels fill in, and a click on a disabled
    // button would do nothing.
    QTRY_VERIFY(settle->isEnabled());
    QTest::mouseClick(settle, Qt::LeftButton);
    QTRY_COMPARE(pickerTitle(charging->window.get()), QStringLiteral("Cobrar $75"));
    chooseMethod(charging->window.get(), "cash");
    QTRY_VERIFY(*closed);
    QCOMPARE(SnackBarHost::of(charging->window.get())->currentText(),
             QStringLiteral("Cuenta cobrada ✓"));
    const QList<QJsonObject> settles =
        logged(*standin_, "POST", api + "/tabs/" + tabId_ + "/settle");
    QCOMPARE(settles.size(), 1);
    // The request carries the balance the desk was shown, 7500 cents, and not the tab's full
    // 12500. This is what lets the service notice a tab that changed meanwhile.
    QCOMPARE(loggedBody(settles.first()).value("expected_total_cents").toInteger(), qint64(7500));
    QCOMPARE(loggedBody(settles.first()).value("payment_method").toString(),
             QStringLiteral("cash"));
    // Asks the service itself, so the result does not rest on what the sheet displays.
    const StandinReply tab = standin_->client.get(api + "/tabs/" + tabId_, token_);
    QCOMPARE(tab.object().value("status").toString(), QStringLiteral("settled"));
    // Waits, because the ticket travels over its own connection and may arrive after the sheet has
    // closed.
    QTRY_COMPARE(printer.jobs().size(), 1);
    const QByteArray ticket = printer.jobs().first();
    QVERIFY2(ticket.contains("Este pago (Efectivo)"), ticket.constData());
    QVERIFY2(ticket.contains("Cuenta saldada"), ticket.constData());
  }

  // The ticket of a payment on account says what this payment was, not what the tab has had
  // paid so far ($50 before it).
  void aPaymentOnAccountPrintsThisPayment_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("settles");
    QTest::addColumn<QByteArrayList>("printed");
    // 7500 - 3000 leaves 4500 cents, so the ticket shows $30 as this payment and $45 still owed.
    QTest::newRow("part of the balance")
        << "30" << false
        << QByteArrayList{ticketRow("Pago a cuenta (Efectivo)", "$30"), ticketRow("SALDAN", "$45")};
    // Paying 75 on account brings the balance to zero, so the ticket reads as a settled tab and
    // the sheet is expected to close.
    QTest::newRow("the rest of the balance")
        << "75" << true
        << QByteArrayList{ticketRow("Este pago (Efectivo)", "$75"), "Cuenta saldada"};
  }
  void aPaymentOnAccountPrintsThisPayment() {
    QFETCH(QString, typed);
    QFETCH(bool, settles);
    QFETCH(QByteArrayList, printed);
    TestPrinter printer;
    QVERIFY(printer.listenOn());
    printPaymentTicketsOn(printer);
    auto charging = desk();
    auto closed = std::make_shared<bool>(false);
    TabDetailSheet *sheet = openTabSheet(charging->anchor, tabId_, closed);
    QVERIFY(sheet);
    FIND_CHILD(QLabel, amount, sheet, "tabAmountLabel");
    QTRY_COMPARE(amount->text(), QStringLiteral("$75"));
    FIND_CHILD(QWidget, partial, sheet, "partialButton");
    QTRY_VERIFY(partial->isEnabled());
    QTest::mouseClick(partial, Qt::LeftButton);
    submitPartialAmount(charging->window.get(), typed);
    QTRY_COMPARE(pickerTitle(charging->window.get()),
                 QStringLiteral("Cobrar $") + typed + QStringLiteral(" a cuenta"));
    chooseMethod(charging->window.get(), "cash");
    QTRY_COMPARE(printer.jobs().size(), 1);
    const QByteArray ticket = printer.jobs().first();
    // `std::as_const` keeps the range loop from detaching the list.
    for (const QByteArray &piece : std::as_const(printed)) {
      QVERIFY2(ticket.contains(piece), ticket.constData());
    }
    // The total stays the whole tab, $125, in both rows, whatever was paid before or now.
    QVERIFY2(ticket.contains(ticketRow("TOTAL", "$125")), ticket.constData());
    if (settles) {
      QTRY_VERIFY(*closed);
    } else {
      // With a balance left the sheet stays open and the snack bar names the rest.
      QTRY_COMPARE(SnackBarHost::of(charging->window.get())->currentText(),
                   QStringLiteral("Pago a cuenta ✓ — saldan $45"));
      QVERIFY(!*closed);
    }
  }

  // The sheet still holds $75 when it settles, while the service already has more to collect. The
  // refusal must lead to a fresh read first, so that the reason never stands beside the old
  // amount.
  void aTabChangedMeanwhileReloadsBeforeTheReasonShows() {
    auto charging = desk();
    auto closed = std::make_shared<bool>(false);
    TabDetailSheet *sheet = openTabSheet(charging->anchor, tabId_, closed);
    QVERIFY(sheet);
    FIND_CHILD(QLabel, amount, sheet, "tabAmountLabel");
    FIND_CHILD(QLabel, error, sheet, "tabErrorLabel");
    FIND_CHILD(QWidget, settle, sheet, "settleButton");
    // Waits for the sheet to show the tab, not only to hold it.
    QTRY_VERIFY(!amount->text().isEmpty());
    // Another device adds a line after the desk read the tab.
    send("POST", api + "/tabs/charge",
         QJsonObject{{"tab_id", tabId_}, {"name", "Agua"}, {"qty", 2}, {"unit_price_cents", 1000}});
    // The added line is 2 x 1000 cents, so the tab is now 14500 with 5000 paid: 9500 is owed,
    // while the sheet still sends 7500.
    QTest::mouseClick(settle, Qt::LeftButton);
    chooseMethod(charging->window.get(), "cash");
    QTRY_VERIFY(!sheet->errorText().isEmpty());
    QCOMPARE(sheet->errorText(),
             QStringLiteral("La cuenta cambió mientras la cobrabas. Revisala y cobrá de nuevo."));
    // The reason and the reloaded tab are drawn together on the sheet's next render.
    QTRY_COMPARE(error->text(), sheet->errorText());
    // A plain compare is enough here: once the reason is on the label, the new amount is too.
    QCOMPARE(amount->text(), QStringLiteral("$95"));
    // One read when the sheet opened and one after the conflict.
    QCOMPARE(logged(*standin_, "GET", api + "/tabs/" + tabId_).size(), 2);
    QVERIFY(!*closed);
  }

  // The connection drops, or the service or a gateway answers a 5xx or an unreadable success,
  // after the service took the payment: the sheet reads the tab again before any payment can be
  // made again, shows it as it now is with the warning in Spanish, and the service has seen one
  // payment. A settle that the read shows done prints its ticket once.
  void aPaymentWhoseAnswerWasLostIsReadAgainNotMadeTwice_data() {
    QTest::addColumn<QString>("action");
    // An empty answer means the connection is cut; anything else is sent in place of the service's
    // own answer.
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("paid");
    QTest::addColumn<int>("tickets");
    const QString settled = QStringLiteral("$125");
    // The balance after a $30 payment: 75 - 30 = 45, with 50 + 30 = 80 paid.
    const QString partly = QStringLiteral("$45");
    const QString partlyPaid = QStringLiteral("Total $125 · ya pagó $80");
    // A settled tab shows its whole total and no line about what was paid.
    QTest::newRow("settle") << "settle" << QByteArray() << settled << QString() << 1;
    QTest::newRow("settle, 500") << "settle"
                                 << FaultProxy::httpAnswer(500, "Internal Server Error",
                                                           "Internal Server Error", "text/plain")
                                 << settled << QString() << 1;
    QTest::newRow("payment on account")
        << "partial-payment" << QByteArray() << partly << partlyPaid << 0;
    QTest::newRow("payment on account, 500")
        << "partial-payment"
        << FaultProxy::httpAnswer(500, "Internal Server Error", "Internal Server Error",
                                  "text/plain")
        << partly << partlyPaid << 0;
    QTest::newRow("payment on account, 502")
        << "partial-payment"
        << FaultProxy::httpAnswer(502, "Bad Gateway", "<html>Bad Gateway</html>", "text/html")
        << partly << partlyPaid << 0;
    // The body is empty but the answer still has its status line, so this row replaces the answer
    // and does not cut the connection.
    QTest::newRow("payment on account, 504")
        << "partial-payment" << FaultProxy::httpAnswer(504, "Gateway Timeout", "") << partly
        << partlyPaid << 0;
    // The JSON stops inside a string: the status says success, yet the tab cannot be read from it.
    QTest::newRow("payment on account, malformed 200")
        << "partial-payment" << FaultProxy::httpAnswer(200, "OK", "{\"id\": \"tab") << partly
        << partlyPaid << 0;
  }
  void aPaymentWhoseAnswerWasLostIsReadAgainNotMadeTwice() {
    QFETCH(QString, action);
    QFETCH(QByteArray, answer);
    QFETCH(QString, amount);
    QFETCH(QString, paid);
    QFETCH(int, tickets);
    TestPrinter printer;
    QVERIFY(printer.listenOn());
    printPaymentTicketsOn(printer);
    FaultProxy proxy(standin_->server->port());
    QVERIFY(proxy.listenOnLoopback());
    const QString tabPath = api + "/tabs/" + tabId_;
    if (answer.isEmpty()) {
      proxy.cutAnswers("POST", tabPath + "/" + action);
    } else {
      proxy.replaceAnswers("POST", tabPath + "/" + action, answer);
    }
    ChargingDesk charging(proxy.rootUrl() + QStringLiteral("/api"), token_, demo::demoClubId);
    auto closed = std::make_shared<bool>(false);
    TabDetailSheet *sheet = openTabSheet(charging.anchor, tabId_, closed);
    QVERIFY(sheet);
    FIND_CHILD(QLabel, tabAmountLabel, sheet, "tabAmountLabel");
    QTRY_COMPARE(tabAmountLabel->text(), QStringLiteral("$75"));
    auto *settleButton = sheet->findChild<QWidget *>("settleButton");
    auto *partialButton = sheet->findChild<QWidget *>("partialButton");
    QTRY_VERIFY(settleButton->isEnabled());
    // Set only after the sheet has shown the tab, because the first read uses the same path and
    // would be held as well. From here the second read waits until `release()`, which gives the
    // test time to look at the sheet in between.
    proxy.holdRequests("GET", tabPath);

    if (action == u"settle") {
      QTest::mouseClick(settleButton, Qt::LeftButton);
    } else {
      QTest::mouseClick(partialButton, Qt::LeftButton);
      submitPartialAmount(charging.window.get(), QStringLiteral("30"));
    }
    chooseMethod(charging.window.get(), "cash");
    // Counts replaced answers as well as cut ones, so it holds for every row.
    QTRY_COMPARE(proxy.cutCount(), 1);
    // Until the tab has been read again nothing can be paid.
    QTRY_VERIFY(proxy.heldCount() >= 1);
    QVERIFY(sheet->isBusy());
    QTRY_VERIFY(!settleButton->isEnabled() && !partialButton->isEnabled());
    // A click while the read is held must not send a second payment; the count in the log below
    // confirms it.
    QTest::mouseClick(settleButton, Qt::LeftButton);
    proxy.release();

    FIND_CHILD(QLabel, tabErrorLabel, sheet, "tabErrorLabel");
    QTRY_COMPARE(tabErrorLabel->text(), tabWriteMayHaveBeenTaken);
    QTRY_VERIFY(!sheet->isBusy());
    QCOMPARE(tabAmountLabel->text(), amount);
    FIND_CHILD(QLabel, tabPaidLabel, sheet, "tabPaidLabel");
    QCOMPARE(tabPaidLabel->text(), paid);
    FIND_CHILD(QLabel, tabStatusLabel, sheet, "tabStatusLabel");
    // The status label appears only for the settled tab; after a payment on account the tab is
    // still open.
    QCOMPARE(tabStatusLabel->isVisible(), action == u"settle");
    QCOMPARE(logged(*standin_, "POST", tabPath + "/" + action).size(), 1);
    // Even a settle that went through leaves the sheet open, so the desk can read the warning.
    QVERIFY(!*closed);

    const std::shared_ptr<PrinterService> printing =
        charging.container->read(printerServiceProvider);
    QTRY_COMPARE(printer.jobs().size(), tickets);
    // For the rows without a ticket the wait above passes at once. Waiting for an empty queue as
    // well makes the connection count below meaningful, since no job is still on its way.
    QTRY_COMPARE(printing->pendingCount(), 0);
    QCOMPARE(printer.connectionCount(), tickets);
    if (tickets > 0) {
      QVERIFY2(printer.jobs().first().contains("Cuenta saldada"),
               printer.jobs().first().constData());
    }
  }

  // The receipt takes two steps with different rules: the fiscal document is asked for with the
  // session's token, and the PDF under /media/ is then fetched without it.
  void anInvoicedTabSharesItsPdfFetchedWithoutTheToken() {
    // Must come before the settle, so that the tab is invoiced when it is paid.
    send("PUT", api + "/fiscal-config", QJsonObject{{"enabled", true}});
    send("POST", api + "/tabs/" + tabId_ + "/settle",
         QJsonObject{{"payment_method", "cash"}, {"expected_total_cents", 7500}});
    auto charging = desk();
    auto closed = std::make_shared<bool>(false);
    TabDetailSheet *sheet = openTabSheet(charging->anchor, tabId_, closed);
    QVERIFY(sheet);
    FIND_CHILD(QLabel, amount, sheet, "tabAmountLabel");
    FIND_CHILD(QWidget, receipt, sheet, "receiptButton");
    // Waits for the sheet to show the tab, not only to hold it.
    QTRY_VERIFY(!amount->text().isEmpty());
    // Drops the requests that opened the sheet, leaving only those the receipt button causes.
    standin_->forgetRequests();
    QTest::mouseClick(receipt, Qt::LeftButton);
    QTRY_COMPARE(sharer_->shared.size(), 1);
    const FakeDocumentSharer::Shared &shared = sharer_->shared.first();
    // PDF files begin with these bytes, so the shared content is the document and not an error
    // page.
    QVERIFY(shared.bytes.startsWith("%PDF"));
    QCOMPARE(shared.document.mimeType, QStringLiteral("application/pdf"));
    QVERIFY(shared.document.text.startsWith(QStringLiteral("Comprobante ")));
    const QList<QJsonObject> downloads = logged(*standin_, "GET", "/media/");
    QCOMPARE(downloads.size(), 1);
    // The log keeps header names in lower case, and the check below relies on the same spelling.
    // That check also shows that the desk did have a token to send.
    QVERIFY(!downloads.first().value("headers").toObject().contains("authorization"));
    QVERIFY(logged(*standin_, "GET", api + "/fiscal-documents/")
                .first()
                .value("headers")
                .toObject()
                .contains("authorization"));
    QTRY_VERIFY(!sheet->isBusy());
    QCOMPARE(sheet->errorText(), QString());
  }
};

// The class with `Q_OBJECT` is defined in this .cpp, so moc's output has to be included after it.
QTEST_MAIN(TabDetailStandinTest)
#include "test_tab_detail_standin.moc"
