// The stock receipt: scanning, picking and invoice readings gather the goods, which go to the
// service in one request; leaving with goods gathered asks first. On the real panel against
// the stand-in's demo club.
#include "core/platform/clock.h"
#include "core/platform/image_picker.h"
#include "core/platform/platform_registry.h"
#include "core/router/router.h"
#include "screens/shop/barcode_scanner_screen.h"
#include "screens/shop/inventory_list.h"
#include "screens/shop/inventory_row_delegate.h"
#include "screens/shop/inventory_screen.h"
#include "screens/shop/receipt_line_card.h"
#include "screens/shop/receipt_pending_section.h"
#include "screens/shop/shop_routes.h"
#include "screens/shop/stock_receipt_screen.h"
#include "shop/shop_screen_helpers.h"
#include "support/demo_standin.h"
#include "support/fault_proxy.h"
#include "support/opened_screen.h"
#include "support/page_leaving.h"
#include "support/scripted_image_picker.h"
#include "support/test_waits.h"
#include "widgets/confirm_destructive.h"
#include "widgets/empty_state_card.h"
#include "widgets/material_button.h"
#include "widgets/money_field.h"
#include "widgets/pill.h"
#include "widgets/stepper.h"
#include "widgets/text_field.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

using namespace shop_test;

namespace {

// The invoice reading and the receipt are two separate POSTs: the first only turns a picture into
// lines, the second changes the stock. Tests prepare their answers independently.
const QString invoicePath = QStringLiteral("/api/clubs/club-demo/store-invoice-parse");
const QString receiptsPath = QStringLiteral("/api/clubs/club-demo/store-stock-receipts");

// The demo's products by number.
constexpr int agua = 1;
constexpr int gatorade = 2;
constexpr int cafe = 6;
const QString aguaCode = QStringLiteral("7790895000997");

// Where the pinned clock starts in the scanner test. Only the milliseconds added to it matter
// there, not the date itself.
const QDateTime start(QDate(2026, 3, 3), QTime(9, 5), Qt::UTC);

// Hands back the bytes the test put in, as a person choosing a photo would.
QJsonObject invoiceLine(const QString &description, int qty, QJsonValue cost,
                        QJsonValue suggested) {
  // Cost and suggestion are passed as JSON values so that either can be null, as when the reading
  // found no cost or no matching product. The cost is in cents.
  return QJsonObject{{"description", description},
                     {"qty", qty},
                     {"unit_cost_cents", cost},
                     {"suggested_product_id", suggested}};
}

// Wraps the id as a JSON value, so that it fits the same argument of invoiceLine() as a null does.
QJsonValue product(int number) {
  return productId(number);
}

// A receipt line as the test reads it off the page: product, units and cost.
struct Gathered {
  // Equality compares the three fields, and an absent cost differs from a cost of zero. That lets
  // the tests tell a cleared cost from a free product.
  QString productId;
  int qty = 0;
  std::optional<qint64> cost;
  friend bool operator==(const Gathered &, const Gathered &) = default;
};

// Qt Test finds this overload through the type's namespace and uses it to print a line when a
// comparison fails. It frees the text with delete[], hence qstrdup(). A line without cost ends in
// "sin costo".
char *toString(const Gathered &line) {
  const QString text = line.productId + QStringLiteral(" × ") + QString::number(line.qty) +
                       (line.cost ? QStringLiteral(" @ ") + QString::number(*line.cost)
                                  : QStringLiteral(" sin costo"));
  return qstrdup(text.toUtf8().constData());
}

// Reads the draft behind the page and not the cards, so a test that needs both to agree checks the
// cards as well.
QList<Gathered> gatheredOn(const StockReceiptScreen *screen) {
  QList<Gathered> lines;
  for (const ReceiptLine &line : screen->draft().lines()) {
    lines.append({line.product.id, line.qty, line.unitCostCents});
  }
  return lines;
}

// One text for each pending row, in the order shown, such as "FLETE | 1 u. · $3.500".
QStringList pendingOn(const StockReceiptScreen *screen) {
  QStringList shown;
  for (ReceiptPendingRow *row : screen->pendingSection()->rows()) {
    shown << row->descriptionLabel()->text() + QStringLiteral(" | ") + row->detailLabel()->text();
  }
  return shown;
}

} // namespace

// Lets a list of gathered lines be a column of test data, which travels in a QVariant.
Q_DECLARE_METATYPE(QList<Gathered>)

class TestStockReceipt : public QObject {
  Q_OBJECT

  DemoStandin standin_;
  // Shared with the platform registry: the page gets the picker from there, while the test keeps
  // this handle to set the next picture.
  std::shared_ptr<ScriptedImagePicker> picker_;

  // The receipt as a person opens it: from the inventory's "Cargar stock".
  StockReceiptScreen *openedReceipt(OpenedScreen &opened) {
    if (!opened.go(routes::inventory())) {
      return nullptr;
    }
    auto *receive =
        opened.screen()->findChild<QAbstractButton *>(QStringLiteral("receiveStockButton"));
    // The click is sent only once the button is visible. A step that fails gives nullptr, so the
    // caller's check reports it.
    if (!receive || !waitUntil([&] { return receive->isVisible(); })) {
      return nullptr;
    }
    QTest::mouseClick(receive, Qt::LeftButton);
    if (!opened.waitAt(routes::stockReceipt())) {
      return nullptr;
    }
    auto *screen = opened.screenAs<StockReceiptScreen>();
    // The products are at hand once the page has loaded them.
    const bool loaded = screen && waitUntil([&] { return !screen->products().isEmpty(); });
    return loaded ? screen : nullptr;
  }

  // Reads the invoice the stand-in answers with these lines, and waits for what it says.
  static bool readInvoice(StockReceiptScreen *screen, const OpenedScreen &opened,
                          const QString &expected) {
    // The answer to the reading must be put in before this is called, since the click sends the
    // request. The picture comes from the scripted picker set in init().
    auto *import = screen->findChild<MaterialButton *>(QStringLiteral("importInvoiceButton"));
    if (!import) {
      return false;
    }
    QTest::mouseClick(import, Qt::LeftButton);
    // Both are needed: the message tells which result came, and the enabled button tells that the
    // reading is over and the page takes input again.
    return waitUntil([&] { return snackText(opened) == expected && import->isEnabled(); });
  }

  // The picker that "Buscar" opens, once its rows are laid out.
  static InventoryList *openPicker(StockReceiptScreen *screen, const OpenedScreen &opened) {
    auto *search = screen->findChild<MaterialButton *>(QStringLiteral("searchButton"));
    if (!search) {
      return nullptr;
    }
    QTest::mouseClick(search, Qt::LeftButton);
    return pickerList(opened);
  }

  // Shared by the search button and by a pending line's assign button, which open the same list.
  // The lookup is repeated because the sheet appears some time after the click.
  static InventoryList *pickerList(const OpenedScreen &opened) {
    InventoryList *list = nullptr;
    (void)waitUntil([&] {
      list =
          opened.window()->findChild<InventoryList *>(QStringLiteral("receiptProductPickerList"));
      // A row must have a size before its centre can be clicked. value(0) gives an empty id when
      // the list has no rows yet, where at(0) would be out of range.
      return list && list->isVisible() && !list->rowRectOf(list->productIds().value(0)).isEmpty();
    });
    // Callers click at row positions right after this, so the sheet is waited for as well as its
    // rows.
    if (auto *frame = opened.window()->findChild<BottomSheet *>()) {
      waitRisen(frame);
    }
    return list;
  }

private slots:
  void init() {
    QVERIFY(standin_.start());
    picker_ = std::make_shared<ScriptedImagePicker>();
    picker_->next = pictureOfSize(64);
    platform::registry().set<ImagePicker>(picker_);
    // Drops an answer or a recorded question left from an earlier test, which
    // leavingWithGoodsGatheredAsksFirst would otherwise take for its own.
    confirm_destructive_seam::reset();
  }
  void cleanup() {
    // Restored here and not at the end of the test that shortens it, because a failing check
    // returns from the test early, while cleanup() still runs.
    stock_receipt_timing::setInvoiceReading(ShopRepository::invoiceReadingTimeout);
    platform::registry().reset<ImagePicker>();
    confirm_destructive_seam::reset();
    standin_.stop();
  }

  void eachScanIsAnsweredOnTheScanner() {
    // A product whose stock is not tracked, with a code to scan.
    const StandinReply coded =
        standin_.send("PATCH", productPath(cafe), QJsonObject{{"barcode", "7790000000017"}});
    QVERIFY2(coded.status == 200, coded.body.constData());
    // Declared before the opened screen and so destroyed after it: the page never outlives the
    // clock it reads.
    PinnedClock clock(start);
    OpenedScreen opened = startSignedIn(*standin_);
    QVERIFY(opened);
    StockReceiptScreen *screen = openedReceipt(opened);
    QVERIFY(screen);
    FIND_CHILD(MaterialButton, scan, screen, "scanButton");
    QTest::mouseClick(scan, Qt::LeftButton);
    auto *scanner = waitForPage<BarcodeScannerScreen>(*opened);
    QVERIFY(scanner);
    // Sets the time, hands the scanner one code and waits until exactly one more has been handled.
    // If nothing is handled in time it returns an empty text, so the comparison fails and shows
    // which answer was missing.
    const auto answerTo = [&](const QString &code, qint64 atMs) {
      clock.set(start.addMSecs(atMs));
      const int before = scanner->gate().handledCount();
      // Stands for the camera finding a code; from here on the scanner works as it does with a
      // real one.
      scanner->detected({code});
      return waitUntil([&] { return scanner->gate().handledCount() == before + 1; })
                 ? scanner->gate().lastMessage().value_or(QString())
                 : QString();
    };
    QCOMPARE(answerTo(aguaCode, 0), QStringLiteral("✓ Agua mineral 500 ml · 1 en recepción"));
    // The same code 1.5 seconds later counts as a second unit and not as a repeat of the first
    // scan.
    QCOMPARE(answerTo(aguaCode, 1500), QStringLiteral("✓ Agua mineral 500 ml · 2 en recepción"));
    // A product whose stock is not tracked has nothing to add to. The scan counts as handled and
    // gets an answer, but the receipt stays as it was.
    QCOMPARE(answerTo(QStringLiteral("7790000000017"), 3000),
             QStringLiteral("✗ Café con leche: stock ilimitado"));
    QCOMPARE(answerTo(QStringLiteral("123"), 4500), QStringLiteral("✗ Sin producto: 123"));
    QTRY_COMPARE(scanner->messagePill()->text(), QStringLiteral("✗ Sin producto: 123"));

    FIND_CHILD(QToolButton, done, scanner, "scannerDoneButton");
    QTest::mouseClick(done, Qt::LeftButton);
    // Closing the scanner must return to the same receipt screen, not to a new one, or the scanned
    // goods would be lost.
    QTRY_COMPARE(opened.topPage(), screen);
    // Of four scans two added something, and both fell on the same product: one line with 2 units
    // and no cost, since a scan brings none.
    QCOMPARE(gatheredOn(screen), (QList<Gathered>{{productId(agua), 2, std::nullopt}}));
    QCOMPARE(screen->lineCards().size(), 1);
    ReceiptLineCard *card = screen->lineCards().first();
    // The card shows the stock before and after the receipt: 36 + 2 = 38. The button below counts
    // units, not lines.
    QCOMPARE(card->stockLabel()->text(), QStringLiteral("Stock 36 → 38"));
    FIND_CHILD(MaterialButton, confirm, screen, "confirmReceiptButton");
    QCOMPARE(confirm->text(), QStringLiteral("Confirmar (2 u.)"));
  }

  void anInvoiceFillsTheReceiptAndThePendingLines_data() {
    QTest::addColumn<QJsonArray>("read");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QList<Gathered>>("lines");
    QTest::addColumn<QStringList>("pending");
    QTest::addColumn<QString>("header");
    // The two water lines merge into one of 2 + 3 = 5 units, and the cost of 60000 replaces 50000.
    // The message counts invoice lines and not products, so it says 3 loaded for two products.
    QTest::newRow("one product twice, the later cost wins")
        << QJsonArray{invoiceLine("AGUA X12", 2, 50000, product(agua)),
                      invoiceLine("GATORADE", 4, QJsonValue::Null, product(gatorade)),
                      invoiceLine("AGUA X6", 3, 60000, product(agua)),
                      invoiceLine("FLETE", 1, 350000, QJsonValue::Null)}
        << QStringLiteral("Factura leída: 3 cargados, 1 por asignar.")
        << QList<Gathered>{{productId(agua), 5, 60000}, {productId(gatorade), 4, std::nullopt}}
        << QStringList{"FLETE | 1 u. · $3.500"}
        << QStringLiteral("1 renglón de la factura sin producto");
    // None of the five can be received as read: an untracked product, an unknown id, no
    // suggestion, zero units and negative units. The last two wait even though their product is
    // known and tracked. A line without a cost shows only its units.
    QTest::newRow("unlimited, unknown, missing and no units wait")
        << QJsonArray{invoiceLine("CAFE", 2, 10000, product(cafe)),
                      invoiceLine("OTRA COSA", 3, QJsonValue::Null, "no-such-product"),
                      invoiceLine("SIN SUGERENCIA", 1, 500, QJsonValue::Null),
                      invoiceLine("GATORADE SIN UNIDADES", 0, 110000, product(gatorade)),
                      invoiceLine("AGUA DEVUELTA", -2, 60000, product(agua))}
        << QStringLiteral("Factura leída: 0 cargados, 5 por asignar.") << QList<Gathered>{}
        << QStringList{"CAFE | 2 u. · $100", "OTRA COSA | 3 u.", "SIN SUGERENCIA | 1 u. · $5",
                       "GATORADE SIN UNIDADES | 0 u. · $1.100", "AGUA DEVUELTA | -2 u. · $600"}
        << QStringLiteral("5 renglónes de la factura sin producto");
    // An invoice without lines gets its own message instead of two zero counts. The header stays
    // empty here and is not compared, because the section is hidden.
    QTest::newRow("no lines") << QJsonArray{}
                              << QStringLiteral("No se reconocieron renglones en la factura.")
                              << QList<Gathered>{} << QStringList{} << QString();
  }
  void anInvoiceFillsTheReceiptAndThePendingLines() {
    QFETCH(QJsonArray, read);
    QFETCH(QString, message);
    QFETCH(QList<Gathered>, lines);
    QFETCH(QStringList, pending);
    QFETCH(QString, header);
    QVERIFY(standin_->fail(invoicePath, 200, QJsonObject{{"lines", read}}, "POST", 1));
    OpenedScreen opened = startSignedIn(*standin_);
    QVERIFY(opened);
    StockReceiptScreen *screen = openedReceipt(opened);
    QVERIFY(screen);
    QVERIFY(readInvoice(screen, opened, message));
    QCOMPARE(gatheredOn(screen), lines);
    QCOMPARE(pendingOn(screen), pending);
    QCOMPARE(screen->pendingSection()->isVisible(), !pending.isEmpty());
    if (!pending.isEmpty()) {
      QCOMPARE(screen->pendingSection()->headerLabel()->text(), header);
    }
    FIND_CHILD(EmptyStateCard, hint, screen, "receiptEmptyHint");
    FIND_CHILD(MaterialButton, confirm, screen, "confirmReceiptButton");
    // Pending lines alone are no receipt: no hint, no cards, nothing to confirm.
    QCOMPARE(hint->isVisible(), lines.isEmpty() && pending.isEmpty());
    // One card for each gathered product, so merged invoice lines share a card.
    QCOMPARE(screen->lineCards().size(), lines.size());
    QCOMPARE(confirm->isEnabled(), !lines.isEmpty());
  }

  void aPendingLineTakesTheProductChosenForIt() {
    QVERIFY(standin_->fail(
        invoicePath, 200,
        QJsonObject{
            {"lines", QJsonArray{invoiceLine("GATORADE SIN UNIDADES", 0, 110000, product(gatorade)),
                                 invoiceLine("FLETE", 1, 350000, QJsonValue::Null)}}},
        "POST", 1));
    OpenedScreen opened = startSignedIn(*standin_);
    QVERIFY(opened);
    StockReceiptScreen *screen = openedReceipt(opened);
    QVERIFY(screen);
    QVERIFY(
        readInvoice(screen, opened, QStringLiteral("Factura leída: 0 cargados, 2 por asignar.")));
    QCOMPARE(screen->pendingSection()->rows().size(), 2);
    // The second row is discarded first, which leaves the other at index 0 for the assignment
    // below.
    auto *discard =
        qobject_cast<QToolButton *>(screen->pendingSection()->rows().at(1)->discardButton());
    QVERIFY(discard);
    QTest::mouseClick(discard, Qt::LeftButton);
    QTRY_COMPARE(pendingOn(screen), QStringList{"GATORADE SIN UNIDADES | 0 u. · $1.100"});

    auto *assign =
        qobject_cast<QPushButton *>(screen->pendingSection()->rows().at(0)->assignButton());
    QVERIFY(assign);
    QTest::mouseClick(assign, Qt::LeftButton);
    InventoryList *list = pickerList(opened);
    QVERIFY(list);
    // Choosing a product moves the pending line into the receipt together with the cost read from
    // the invoice, 110000 cents.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->rowRectOf(productId(gatorade)).center());
    // No units on the invoice still bring one: the stepper never goes below it.
    QTRY_COMPARE(gatheredOn(screen), (QList<Gathered>{{productId(gatorade), 1, 110000}}));
    // The assigned line must leave the pending section; otherwise the same goods could be added
    // twice.
    QTRY_VERIFY(screen->pendingSection()->rows().isEmpty());
    QVERIFY(!screen->pendingSection()->isVisible());
  }

  void theInvoiceReadingGivesUpAfterItsTimeOut() {
    OpenedScreen opened = startSignedIn(*standin_);
    QVERIFY(opened);
    StockReceiptScreen *screen = openedReceipt(opened);
    QVERIFY(screen);
    // One unit is gathered by hand first, so the end of the test can show that a reading that
    // failed leaves the receipt as it was.
    InventoryList *list = openPicker(screen, opened);
    QVERIFY(list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->rowRectOf(productId(agua)).center());
    QTRY_COMPARE(gatheredOn(screen), (QList<Gathered>{{productId(agua), 1, std::nullopt}}));

    // The service takes far longer than the page waits.
    stock_receipt_timing::setInvoiceReading(std::chrono::milliseconds(300));
    QVERIFY(standin_->delay(invoicePath, 60000, "POST", 1));
    FIND_CHILD(MaterialButton, import, screen, "importInvoiceButton");
    FIND_CHILD(MaterialButton, scan, screen, "scanButton");
    QTest::mouseClick(import, Qt::LeftButton);
    QTRY_COMPARE(import->text(), QStringLiteral("Leyendo factura…"));
    // While the invoice is being read the scanner cannot be opened; it is available again once the
    // reading ends, whatever the result.
    QVERIFY(!scan->isEnabled());
    // Running out of time is told as a slow or broken connection, and the page returns to its
    // normal state without leaving.
    QTRY_COMPARE(snackText(opened),
                 QStringLiteral("La conexión es lenta o se cortó. Probá de nuevo."));
    QTRY_VERIFY(import->isEnabled());
    QCOMPARE(import->text(), QStringLiteral("Importar factura (IA)"));
    QVERIFY(scan->isEnabled());
    QCOMPARE(gatheredOn(screen), (QList<Gathered>{{productId(agua), 1, std::nullopt}}));
  }

  void confirmSendsTheReceiptOnce_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // The 7 units are the 3 of water after the extra one is added below plus the 4 of the drink.
    // The message is built from the receipt as edited, not as read.
    QTest::newRow("taken") << 200
                           << QStringLiteral("Recepción cargada: 7 unidades en 2 productos.");
    QTest::newRow("refused") << 422 << QStringLiteral("El producto ya no existe");
  }
  void confirmSendsTheReceiptOnce() {
    QFETCH(int, status);
    QFETCH(QString, message);
    QVERIFY(standin_->fail(
        invoicePath, 200,
        QJsonObject{
            {"lines", QJsonArray{invoiceLine("AGUA", 2, 50000, product(agua)),
                                 invoiceLine("GATORADE", 4, QJsonValue::Null, product(gatorade))}}},
        "POST", 1));
    if (status != 200) {
      QVERIFY(standin_->fail(receiptsPath, status,
                             QJsonObject{{"detail", "El producto ya no existe"}}, "POST", 1));
    }
    OpenedScreen opened = startSignedIn(*standin_);
    QVERIFY(opened);
    StockReceiptScreen *screen = openedReceipt(opened);
    QVERIFY(screen);
    QVERIFY(
        readInvoice(screen, opened, QStringLiteral("Factura leída: 2 cargados, 0 por asignar.")));
    QCOMPARE(screen->lineCards().size(), 2);
    ReceiptLineCard *aguaCard = screen->lineCards().at(0);
    ReceiptLineCard *gatoradeCard = screen->lineCards().at(1);
    // The field shows pesos and the line holds cents: 50000 cents read as "500".
    QCOMPARE(aguaCard->costField()->text(), QStringLiteral("500"));
    // One more unit of water, its cost cleared; a cost typed for the drink.
    QVERIFY(aguaCard->quantityStepper()->decrementButton()->isEnabled());
    // The cards are laid out once they are shown.
    QTRY_VERIFY(aguaCard->quantityStepper()->incrementButton()->height() > 0);
    // Raises the water from the 2 units of the invoice to 3.
    QTest::mouseClick(aguaCard->quantityStepper()->incrementButton(), Qt::LeftButton);
    aguaCard->costField()->lineEdit()->selectAll();
    // An emptied field means that no cost is known, not a cost of zero: the line loses its cost,
    // and the request below has no "unit_cost_cents" for it.
    QTest::keyClick(aguaCard->costField()->lineEdit(), Qt::Key_Backspace);
    // Typed in pesos, so 1200 becomes 120000 cents in the draft and in the request.
    QTest::keyClicks(gatoradeCard->costField()->lineEdit(), QStringLiteral("1200"));
    QCOMPARE(gatheredOn(screen), (QList<Gathered>{{productId(agua), 3, std::nullopt},
                                                  {productId(gatorade), 4, 120000}}));
    QTRY_COMPARE(aguaCard->stockLabel()->text(), QStringLiteral("Stock 36 → 39"));
    FIND_CHILD(MaterialButton, confirm, screen, "confirmReceiptButton");
    QTRY_COMPARE(confirm->text(), QStringLiteral("Confirmar (7 u.)"));
    // Empties the log so that the count below covers only what confirming sends.
    QVERIFY(standin_->clearRequests());

    QTest::mouseClick(confirm, Qt::LeftButton);
    // The second click stands for an impatient double click. It must not send the receipt again,
    // or the stock would rise twice.
    QTest::mouseClick(confirm, Qt::LeftButton);
    QTRY_COMPARE(snackText(opened), message);
    const QList<QJsonObject> sent = bodiesOf(*standin_, QStringLiteral("POST"), receiptsPath);
    QCOMPARE(sent.size(), 1);
    // The arrays are compared whole, so a field added to a line or a null sent for the cleared
    // cost would fail too.
    QCOMPARE(sent.first().value("lines").toArray(),
             (QJsonArray{QJsonObject{{"product_id", productId(agua)}, {"qty", 3}},
                         QJsonObject{{"product_id", productId(gatorade)},
                                     {"qty", 4},
                                     {"unit_cost_cents", 120000}}}));
    if (status == 200) {
      QVERIFY(opened.waitAt(routes::inventory()));
      auto *inventory = opened.screenAs<InventoryScreen>();
      QVERIFY(inventory);
      // The inventory shows the stock the receipt brought.
      QTRY_VERIFY(inventory->list()->rowOf(productId(agua)) &&
                  inventory->list()->rowOf(productId(agua))->product.stockQty == 39);
    } else {
      // Nothing gathered is lost: the same receipt can go again.
      QTRY_VERIFY(confirm->isEnabled());
      // After a refusal the page stays where it is with both cards, so the person can correct the
      // receipt.
      QCOMPARE(opened.router().matchedLocation(), routes::stockReceipt());
      QCOMPARE(screen->lineCards().size(), 2);
    }
  }

  // A cost the field refuses is not left out of the receipt in silence: confirming sends
  // nothing and points at it; once corrected, the receipt goes with it.
  void aRefusedCostStopsTheConfirm() {
    QVERIFY(standin_->fail(
        invoicePath, 200,
        QJsonObject{
            {"lines", QJsonArray{invoiceLine("GATORADE", 4, QJsonValue::Null, product(gatorade))}}},
        "POST", 1));
    OpenedScreen opened = startSignedIn(*standin_);
    QVERIFY(opened);
    StockReceiptScreen *screen = openedReceipt(opened);
    QVERIFY(screen);
    QVERIFY(
        readInvoice(screen, opened, QStringLiteral("Factura leída: 1 cargados, 0 por asignar.")));
    QCOMPARE(screen->lineCards().size(), 1);
    // Held weakly: a receipt that went anyway leaves for the inventory with its cards.
    QPointer<ReceiptLineCard> card = screen->lineCards().first();
    const QString name = card->nameLabel()->text();
    // Three decimals are one too many for an amount in cents, so the field refuses the text.
    // Removing the last character leaves "1.200,50", which is valid.
    QTest::keyClicks(card->costField()->lineEdit(), QStringLiteral("1.200,505"));
    QTRY_VERIFY(card->costField()->refuses());
    FIND_CHILD(MaterialButton, confirm, screen, "confirmReceiptButton");
    // A refused cost does not take the units out of the receipt: the button still counts 4 and can
    // be clicked, and the check comes on confirming.
    QTRY_COMPARE(confirm->text(), QStringLiteral("Confirmar (4 u.)"));
    QVERIFY(standin_->clearRequests());

    QTest::mouseClick(confirm, Qt::LeftButton);
    QTRY_COMPARE(
        snackText(opened),
        QStringLiteral("Revisá el costo de %1: Ingresá un monto válido (ej: 1.500,50)").arg(name));
    // Read after the message has appeared, so the confirm has already been dealt with and a
    // missing request is not just a late one.
    QCOMPARE(bodiesOf(*standin_, QStringLiteral("POST"), receiptsPath).size(), 0);
    QVERIFY(card);
    QTRY_VERIFY(card->costField()->lineEdit()->hasFocus());

    // The field has the focus, and one Backspace turns "1.200,505" into "1.200,50", sent as 120050
    // cents.
    QTest::keyClick(card->costField()->lineEdit(), Qt::Key_Backspace);
    QTRY_VERIFY(!card->costField()->refuses());
    QTest::mouseClick(confirm, Qt::LeftButton);
    QTRY_COMPARE(bodiesOf(*standin_, QStringLiteral("POST"), receiptsPath).size(), 1);
    QCOMPARE(
        bodiesOf(*standin_, QStringLiteral("POST"), receiptsPath).first().value("lines").toArray(),
        (QJsonArray{QJsonObject{
            {"product_id", productId(gatorade)}, {"qty", 4}, {"unit_cost_cents", 120050}}}));
  }

  // The service took the receipt, then its answer was lost: the receipt stays busy while the
  // products are read again (a second click meanwhile sends nothing), then shows the stock the
  // service now holds, keeps what was gathered and says the receipt may have been registered.
  void aReceiptWhoseAnswerWasLostIsReadAgainNotReceivedTwice_data() {
    QTest::addColumn<QByteArray>("answer");
    // An empty answer marks the row where the proxy cuts the connection instead of replacing what
    // the service said.
    QTest::newRow("the connection drops") << QByteArray();
    QTest::newRow("answered 502") << FaultProxy::httpAnswer(
        502, "Bad Gateway", "<html>Bad Gateway</html>", "text/html");
    // The status says success, but the JSON stops in the middle, so the page cannot know what
    // became of the receipt. It has to be treated like a lost answer.
    QTest::newRow("a success cut short") << FaultProxy::httpAnswer(200, "OK", "{\"recei");
  }
  void aReceiptWhoseAnswerWasLostIsReadAgainNotReceivedTwice() {
    QFETCH(QByteArray, answer);
    QVERIFY(standin_->fail(
        invoicePath, 200,
        QJsonObject{{"lines", QJsonArray{invoiceLine("AGUA", 2, 50000, product(agua)),
                                         invoiceLine("GATORADE", 4, 90000, product(gatorade))}}},
        "POST", 1));
    FaultProxy proxy(standin_->port());
    QVERIFY(proxy.listenOnLoopback());
    if (answer.isEmpty()) {
      proxy.cutAnswers("POST", receiptsPath);
    } else {
      proxy.replaceAnswers("POST", receiptsPath, answer);
    }
    OpenedScreen opened = openScreenThrough(*standin_, proxy.rootUrl() + QStringLiteral("/api"),
                                            routes::stockReceipt());
    QVERIFY(opened);
    auto *screen = opened.screenAs<StockReceiptScreen>();
    QVERIFY(screen);
    QTRY_VERIFY(!screen->products().isEmpty());
    QVERIFY(
        readInvoice(screen, opened, QStringLiteral("Factura leída: 2 cargados, 0 por asignar.")));
    // The same card is read again after the products are reloaded, so the reload has to update the
    // existing cards and not replace them.
    ReceiptLineCard *aguaCard = screen->lineCards().at(0);
    QTRY_COMPARE(aguaCard->stockLabel()->text(), QStringLiteral("Stock 36 → 38"));
    FIND_CHILD(MaterialButton, confirm, screen, "confirmReceiptButton");
    QVERIFY(standin_->clearRequests());
    // Set only after the page has its products, because holding this request earlier would keep it
    // from loading. Held now, it keeps the page busy for as long as the test needs.
    proxy.holdRequests("GET", QStringLiteral("/api/clubs/club-demo/store-products"));

    QTest::mouseClick(confirm, Qt::LeftButton);
    QTRY_COMPARE(proxy.cutCount(), 1);
    // Once the products are being asked for again, the lost answer has been noticed and the page
    // is in its busy state. The second click has to fall inside that state to prove anything.
    QTRY_VERIFY(proxy.heldCount() >= 1);
    QTest::mouseClick(confirm, Qt::LeftButton);
    // Lets the held reading through, so the page can finish and show the new stock.
    proxy.release();

    QTRY_COMPARE(snackText(opened),
                 QStringLiteral("Puede que el ingreso se haya registrado: revisá el stock en el "
                                "inventario antes de confirmarlo de nuevo."));
    // One POST in the log shows both that the second click sent nothing and that the page did not
    // repeat the request by itself.
    QCOMPARE(bodiesOf(*standin_, QStringLiteral("POST"), receiptsPath).size(), 1);
    // The service has already added the 2 units, 36 + 2 = 38. The receipt still holds them, so
    // confirming once more would bring 40.
    QTRY_COMPARE(aguaCard->stockLabel()->text(), QStringLiteral("Stock 38 → 40"));
    QCOMPARE(opened.router().matchedLocation(), routes::stockReceipt());
    QCOMPARE(screen->lineCards().size(), 2);
    QTRY_VERIFY(confirm->isEnabled());
  }

  void thePickerListsTrackedProductsByNameOrCode() {
    OpenedScreen opened = startSignedIn(*standin_);
    QVERIFY(opened);
    StockReceiptScreen *screen = openedReceipt(opened);
    QVERIFY(screen);
    InventoryList *list = openPicker(screen, opened);
    QVERIFY(list);
    // Untracked products cannot be received; the rest by name.
    QCOMPARE(list->productIds(),
             (QStringList{productId(1), productId(5), productId(3), productId(2), productId(8),
                          productId(9), productId(7), productId(10), productId(11)}));
    // The amount here is not the worth of the stock: the inventory shows "$21.600" for the same 36
    // units.
    QCOMPARE(list->rowOf(productId(agua))->subtitle, QStringLiteral("Stock 36 · $1.500"));
    auto *query = opened.window()->findChild<TextField *>(QStringLiteral("productSearchTextField"));
    QVERIFY(query);
    // The spaces around the text are ignored, and the digits are looked for in the codes: two
    // products share them, so both stay listed.
    QTest::keyClicks(query->lineEdit(), QStringLiteral("  84354840 "));
    QTRY_COMPARE(list->productIds(), (QStringList{productId(8), productId(9)}));
    // Replaces the digits and matches by name, whatever the case: "PALETA" finds "Paleta Bullpadel
    // Vertex".
    query->setText(QStringLiteral("PALETA"));
    QTRY_COMPARE(list->productIds(), QStringList{productId(9)});
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRectOf(productId(9)).center());
    QTRY_COMPARE(screen->lineCards().size(), 1);
    ReceiptLineCard *card = screen->lineCards().first();
    QCOMPARE(card->nameLabel()->text(), QStringLiteral("Paleta Bullpadel Vertex"));
    QCOMPARE(card->quantityStepper()->value(), 1);
    // One unit is the least a line can hold, so a line goes away through its remove button and not
    // by counting down.
    QVERIFY(!card->quantityStepper()->decrementButton()->isEnabled());
    QTest::mouseClick(card->removeButton(), Qt::LeftButton);
    QTRY_VERIFY(screen->lineCards().isEmpty());
    FIND_CHILD(EmptyStateCard, hint, screen, "receiptEmptyHint");
    // With the last line removed the page is back to its starting state, with the hint shown
    // again.
    QVERIFY(hint->isVisible());
  }

  void withoutTrackedProductsThePickerSaysHowToGetOne() {
    // These are the nine tracked products that the picker lists in the test before. A null stock
    // makes a product untracked, so none is left to receive.
    for (const int number : {1, 2, 3, 5, 7, 8, 9, 10, 11}) {
      const StandinReply untracked =
          standin_.send("PATCH", productPath(number), QJsonObject{{"stock_qty", QJsonValue::Null}});
      QVERIFY2(untracked.status == 200, untracked.body.constData());
    }
    OpenedScreen opened = startSignedIn(*standin_);
    QVERIFY(opened);
    StockReceiptScreen *screen = openedReceipt(opened);
    QVERIFY(screen);
    // openPicker() does not serve here, because it waits for rows, and this sheet has none.
    FIND_CHILD(MaterialButton, search, screen, "searchButton");
    QTest::mouseClick(search, Qt::LeftButton);
    QLabel *none = nullptr;
    QVERIFY(waitUntil([&] {
      none = opened.window()->findChild<QLabel *>(QStringLiteral("noReceivableProductsLabel"));
      return none && none->isVisible();
    }));
    QCOMPARE(
        none->text(),
        QStringLiteral("No hay productos con stock finito. Creá un producto con stock o sacale "
                       "el \"stock ilimitado\" para poder cargarle mercadería."));
    // The list is not even created, so looking for a hidden one would also find nothing.
    QVERIFY(
        !opened.window()->findChild<InventoryList *>(QStringLiteral("receiptProductPickerList")));
  }

  void leavingWithGoodsGatheredAsksFirst_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("gathered");
    QTest::addColumn<std::optional<bool>>("answer");
    QTest::addColumn<bool>("leaves");
    // The back arrow goes to the inventory; the side navigation's "Tienda" to the shop.
    for (const char *way : {"back", "side navigation"}) {
      // With nothing gathered no answer is prepared, because no question may come up. The
      // stand-alone arrow or navigation has to leave at once.
      QTest::addRow("%s, nothing gathered", way) << way << false << std::optional<bool>() << true;
      QTest::addRow("%s, kept", way) << way << true << std::optional<bool>(false) << false;
      QTest::addRow("%s, dropped", way) << way << true << std::optional<bool>(true) << true;
    }
  }
  void leavingWithGoodsGatheredAsksFirst() {
    QFETCH(QString, way);
    QFETCH(bool, gathered);
    QFETCH(std::optional<bool>, answer);
    QFETCH(bool, leaves);
    QVERIFY(standin_->fail(
        invoicePath, 200,
        QJsonObject{{"lines", QJsonArray{invoiceLine("AGUA", 2, 50000, product(agua))}}}, "POST",
        1));
    OpenedScreen opened = startSignedIn(*standin_);
    QVERIFY(opened);
    // Held weakly because leaving destroys the screen, and that is checked below by the pointer
    // becoming null.
    QPointer<StockReceiptScreen> screen = openedReceipt(opened);
    QVERIFY(screen);
    if (gathered) {
      QVERIFY(
          readInvoice(screen, opened, QStringLiteral("Factura leída: 1 cargados, 0 por asignar.")));
    }
    // Must be set before leaving, since the question takes its answer the moment it is asked.
    confirm_destructive_seam::setNextAnswer(answer);
    const bool back = way == QLatin1String("back");
    QVERIFY(leavePageBy(screen, opened.window(), way, QStringLiteral("shop")));
    if (leaves) {
      QVERIFY(opened.waitAt(back ? routes::inventory() : routes::shop()));
      QTRY_VERIFY(screen.isNull());
    } else {
      // The question is waited for first. Checking the location at once would pass even if the
      // page were only slow to leave.
      QTRY_VERIFY(confirm_destructive_seam::lastRequest().has_value());
      QCOMPARE(opened.router().matchedLocation(), routes::stockReceipt());
      QVERIFY(screen && screen->isVisible());
      // Refusing to discard keeps the goods as they were read, with units and cost.
      QCOMPARE(gatheredOn(screen), (QList<Gathered>{{productId(agua), 2, 50000}}));
    }
    // The question comes up exactly when there are goods to lose, in the rows that leave as well
    // as in those that stay.
    QCOMPARE(confirm_destructive_seam::lastRequest().has_value(), gathered);
    if (gathered) {
      QCOMPARE(confirm_destructive_seam::lastRequest()->title,
               QStringLiteral("¿Descartar la recepción?"));
    }
  }
};

QTEST_MAIN(TestStockReceipt)
#include "test_stock_receipt.moc"
