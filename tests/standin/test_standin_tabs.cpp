/*
 * Charges, settles, part-pays, reopens and voids tabs over HTTP, and follows the money into shop
 * stock, the VAT book and fiscal documents. init() gives each test a new StandinFixture and a
 * client that carries its address and demo token, so no tab or product passes from one test to the
 * next. Repository calls give tasks, which runTask carries through to a result. A refusal comes
 * out of runTask as a RequestFailure, and statusOf turns it into a status code to compare. Amounts
 * are whole cents.
 */
#include "core/http/build_http_client.h"
#include "core/http/request_failure.h"
#include "demo_data.h"
#include "repositories/clubs_repository.h"
#include "repositories/fiscal_reports_repository.h"
#include "repositories/shop_repository.h"
#include "repositories/tabs_repository.h"
#include "support/standin_fixture.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <algorithm>

// The desk's money flows through the panel's own repositories against the stand-in, which
// owns the totals as the service does.

class TestStandinTabs : public QObject {
  Q_OBJECT

  std::unique_ptr<StandinFixture> fixture_;
  // Holds the address and token of the current fixture, so the two are always replaced together.
  std::shared_ptr<HttpClient> client_;
  const QString club_ = demo::demoClubId;

  // Built anew on each call, so it uses the client that init() made for the running test.
  TabsRepository tabs() const { return TabsRepository(client_); }

  // Gives 200 for any call that does not throw, whatever the success code was, and 0 for a failure
  // that carries no HTTP status. Other exceptions pass through and fail the test.
  static int statusOf(const std::function<void()> &call) {
    try {
      call();
    } catch (const RequestFailure &failure) {
      return failure.statusCode().value_or(0);
    }
    return 200;
  }

private slots:
  void init() {
    fixture_ = std::make_unique<StandinFixture>();
    // Needs the fixture made above, which supplies both the address and the token.
    client_ = buildHttpClient(fixture_->server->baseUrl() + QStringLiteral("/api"),
                              fixture_->demoToken());
  }
  void cleanup() {
    // The client goes first, while the server it talks to still exists.
    client_.reset();
    fixture_.reset();
  }

  void twoChargesThenSettleWithTheShownTotal() {
    // No tabId is given, so this opens a new tab under the customer's name. The next charge passes
    // first.id and lands on the same tab.
    const TabOut first = runTask(tabs().charge(
        club_,
        {.name = "Agua", .qty = 2, .customerName = QString("Mesa 9"), .unitPriceCents = 150000}));
    QVERIFY(first.isOpen());
    const TabOut second = runTask(
        tabs().charge(club_, {.name = "Tostado", .tabId = first.id, .unitPriceCents = 450000}));
    QCOMPARE(second.id, first.id);
    // 2 x 150000 for the water plus 450000 for one toast; qty is left at its default in the second
    // charge.
    QCOMPARE(second.totalCents, 750000);
    QCOMPARE(second.items.size(), 2);

    // The last argument is the total the desk was shown. It has to equal the tab's current total,
    // as the stale-total test below shows.
    const TabOut settled = runTask(tabs().settle(club_, first.id, "cash", 750000));
    QCOMPARE(settled.status, QStringLiteral("settled"));
    QCOMPARE(settled.paidCents, 750000);
    // Settled tabs accept nothing more.
    QCOMPARE(statusOf([&] {
               runTask(tabs().charge(club_, {.name = "x", .tabId = first.id, .unitPriceCents = 1}));
             }),
             409);
    QCOMPARE(statusOf([&] { runTask(tabs().removeItem(club_, first.id, settled.items.at(0).id)); }),
             409);
    // The club invoices: the settled tab has its receipt.
    const std::optional<FiscalDocumentOut> receipt = runTask(tabs().getReceipt(club_, first.id));
    // Returns on an empty receipt, so the next line never reads through an empty optional.
    QVERIFY(receipt);
    QVERIFY(receipt->isAuthorized());
  }

  void aStaleTotalIsRefusedAndChangesNothing() {
    const TabOut tab = runTask(tabs().charge(
        club_, {.name = "Gatorade", .customerName = QString("Mesa 2"), .unitPriceCents = 250000}));
    // Someone added a line after the desk read the tab.
    runTask(tabs().charge(club_, {.name = "Barra", .tabId = tab.id, .unitPriceCents = 120000}));
    // The tab now stands at 250000 + 120000 = 370000, while the desk still offers the 250000 it
    // read, so the answer is 409.
    QCOMPARE(statusOf([&] { runTask(tabs().settle(club_, tab.id, "cash", 250000)); }), 409);
    const TabOut still = runTask(tabs().getTab(club_, tab.id));
    QVERIFY(still.isOpen());
    QCOMPARE(still.paidCents, 0);
  }

  // Totals never wrap: a price or a line that would take the tab past the ceiling is refused and
  // the tab keeps what it had.
  void aChargePastTheCeilingIsRefused() {
    const TabOut tab = runTask(tabs().charge(
        club_, {.name = "Agua", .customerName = QString("Mesa 5"), .unitPriceCents = 150000}));
    QCOMPARE(statusOf([&] {
               // This price is the largest signed 64-bit value; added to the 150000 already on the
               // tab it would overflow.
               runTask(tabs().charge(club_, {.name = "Error de tipeo",
                                             .tabId = tab.id,
                                             .unitPriceCents = 9'223'372'036'854'775'807}));
             }),
             422);
    QCOMPARE(
        statusOf([&] {
          // 999 x 99'999'999'999 is 99'899'999'999'001, which fits easily in 64 bits. This refusal
          // therefore comes from the ceiling itself, not from overflow.
          runTask(tabs().charge(
              club_,
              {.name = "Paletas", .qty = 999, .tabId = tab.id, .unitPriceCents = 99'999'999'999}));
        }),
        422);
    // Still the first charge alone, so neither refused line left a trace.
    QCOMPARE(runTask(tabs().getTab(club_, tab.id)).totalCents, 150000);
  }

  // A shop product charged to a tab is the shop's own product: its price, and its stock goes.
  void aShopProductChargeTakesItsStock() {
    const ShopRepository shop(client_);
    NewProductInput input;
    input.name = QStringLiteral("Gatorade");
    input.priceCents = 250000;
    input.stockQty = 3;
    const ProductOut product = runTask(shop.createProduct(club_, input));
    // No unit price is sent: the total of 500000 below is 2 x the product's own 250000.
    const TabOut tab = runTask(tabs().charge(club_, {.name = product.name,
                                                     .qty = 2,
                                                     .customerName = QString("Mesa 5"),
                                                     .productId = product.id}));
    QCOMPARE(tab.totalCents, 500000);
    const QList<ProductOut> products = runTask(shop.listProducts(club_));
    const auto kept = std::find_if(products.begin(), products.end(),
                                   [&](const ProductOut &p) { return p.id == product.id; });
    // Must come before kept is read, since find_if gives end() when the product is not listed.
    QVERIFY(kept != products.end());
    QCOMPARE(kept->stockQty, std::optional<int>(1));
    // More than what is left is refused with the service's reason.
    QCOMPARE(
        statusOf([&] {
          // The first charge took 2 of the 3 in stock, so asking for 2 again exceeds the 1 that is
          // left.
          runTask(tabs().charge(
              club_, {.name = product.name, .qty = 2, .tabId = tab.id, .productId = product.id}));
        }),
        409);
  }

  void partialPaymentsUpToTheBalance() {
    const TabOut tab = runTask(tabs().charge(
        club_, {.name = "Pelotas", .customerName = QString("Ana"), .unitPriceCents = 1250000}));
    const TabOut part = runTask(tabs().partialPayment(club_, tab.id, 500000, "transfer"));
    QCOMPARE(part.paidCents, 500000);
    QVERIFY(part.isOpen());
    // 1250000 less the 500000 paid leaves 750000, so this is one cent too much. The exact balance
    // on the next call settles the tab with no call to settle().
    QCOMPARE(statusOf([&] { runTask(tabs().partialPayment(club_, tab.id, 750001, "cash")); }), 422);
    const TabOut done = runTask(tabs().partialPayment(club_, tab.id, 750000, "cash"));
    QCOMPARE(done.status, QStringLiteral("settled"));
    const TabOut reopened = runTask(tabs().reopen(club_, tab.id));
    QVERIFY(reopened.isOpen());
    // Voids the tab after reopening it, so its status goes from settled to open to voided.
    QCOMPARE(runTask(tabs().voidTab(club_, tab.id)).status, QStringLiteral("voided"));
  }

  void theMonthsVatBookIsPlainText() {
    const FiscalReportsRepository reports(client_);
    const QString period = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
    const QString csv = runTask(reports.exportLibroIvaCsv(club_, period));
    QVERIFY(csv.startsWith(QStringLiteral("fecha,tipo,numero,cae,total")));
    // The commas tie the match to the columns of the header: tipo is factura and numero starts
    // with 00001-.
    QVERIFY(csv.contains(QStringLiteral(",factura,00001-")));
  }

  void voidingAnInvoiceIssuesItsCreditNote() {
    const ClubsRepository clubs(client_);
    const FiscalDocumentListOut authorized =
        runTask(clubs.listFiscalDocuments(club_, 10, {.status = QString("authorized")}));
    // first() must not be called on an empty list, so the test stops here if there is no
    // authorized document.
    QVERIFY(!authorized.items.isEmpty());
    const FiscalDocumentOut note =
        runTask(clubs.voidFiscalDocument(club_, authorized.items.first().id));
    QVERIFY(note.isCreditNote());
    // The credit note points back to its invoice through the invoice's number label. Reverting the
    // note does not remove it but answers with a further document, a debit note.
    QCOMPARE(note.relatedNumeroLabel, authorized.items.first().numeroLabel);
    QVERIFY(runTask(clubs.revertCreditNote(club_, note.id)).isDebitNote());
  }
};

// Provides a QCoreApplication with no GUI, so the tests run without a display.
QTEST_GUILESS_MAIN(TestStandinTabs)
#include "test_standin_tabs.moc"
