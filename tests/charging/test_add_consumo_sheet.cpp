// The add-consumption sheet as a real widget against the fake service: the shop's list by its
// size, the quantity asked by a long press, the running total in the tab's own currency, and a
// charge answered after its sheet was closed.
#include "charging_fixture.h"
#include "printing/test_printer.h"
#include "providers/printer_providers.h"
#include "providers/printer_service.h"
#include "providers/shop_providers.h"
#include "providers/tabs_providers.h"
#include "screens/tabs/product_row.h"
#include "support/fake_service.h"
#include "support/find_child.h"
#include "support/task_runner.h"
#include "support/test_waits.h"
#include "widgets/chip.h"
#include "widgets/dialog_shell.h"
#include "widgets/material_button.h"
#include "widgets/status_badge.h"
#include "widgets/text_field.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

namespace {

const QString club = QStringLiteral("/clubs/c1");

// Even numbers go to "cat-a" and odd ones to "cat-b", so seven products split into 4 and 3. Prices
// rise by 100 cents, and no stock is given.
QJsonArray someProducts(int count) {
  QJsonArray list;
  for (int i = 0; i < count; ++i) {
    list.append(productJson(QStringLiteral("p-%1").arg(i), QStringLiteral("Producto %1").arg(i),
                            100000 + i * 100, std::nullopt, true,
                            i % 2 ? QStringLiteral("cat-b") : QStringLiteral("cat-a")));
  }
  return list;
}

// There are only two different categories: each index after the first repeats "cat-b".
QJsonArray someCategories(int count) {
  QJsonArray list;
  for (int i = 0; i < count; ++i) {
    list.append(QJsonObject{{"id", i ? "cat-b" : "cat-a"},
                            {"club_id", "c1"},
                            {"name", i ? "Comida" : "Bebidas"},
                            {"kind", i ? "comida" : "bebida"},
                            {"active", true},
                            {"created_at", "2026-03-01T10:00:00Z"}});
  }
  return list;
}

// Points the printer at a port on loopback. Printing on settling is off and there is one copy, so
// a job can only come from a charge and comes once.
QJsonObject printerSettings(quint16 port, bool printOnCharge) {
  return QJsonObject{{"enabled", true},
                     {"transport", "network"},
                     {"host", "127.0.0.1"},
                     {"port", port},
                     {"printer_name", QJsonValue()},
                     {"paper_width_mm", 58},
                     {"print_on_charge", printOnCharge},
                     {"print_on_settle", false},
                     {"copies", 1},
                     {"kick_drawer", false}};
}

// Scripts the loads the sheet and its providers make. It has to run before a sheet opens, since
// the lists are requested then.
void scriptShop(FakeService &fake, const QJsonArray &products, const QJsonArray &categories) {
  fake.on("GET", club + "/store-products/manage").reply(200, products);
  fake.on("GET", club + "/store-categories/manage").reply(200, categories);
  fake.on("GET", club + "/tabs").reply(200, QJsonArray{});
  fake.on("GET", club).reply(200, QJsonObject{{"id", "c1"}, {"name", "Club Demo"}});
}

QList<ProductRow *> rowsOf(AddConsumoSheet *sheet) {
  return sheet->findChildren<ProductRow *>();
}

// Matches the whole title and gives null when no row has it, so callers should wait for the rows
// first.
ProductRow *rowNamed(AddConsumoSheet *sheet, const QString &name) {
  for (ProductRow *row : rowsOf(sheet)) {
    if (row->titleLabel()->text() == name) {
      return row;
    }
  }
  return nullptr;
}

// An overlay that has finished can still be listed, so it is skipped. The result is also null when
// an overlay of that name is not a dialog.
DialogShell *openDialog(QWidget *window, const QString &name) {
  for (ModalOverlay *overlay : ModalOverlay::openOverlays(window)) {
    if (overlay->objectName() == name && !overlay->isFinished()) {
      return qobject_cast<DialogShell *>(overlay);
    }
  }
  return nullptr;
}

} // namespace

class AddConsumoSheetTest : public QObject {
  Q_OBJECT

private slots:
  void theShopByItsSize_data() {
    QTest::addColumn<int>("products");
    QTest::addColumn<int>("categories");
    QTest::addColumn<bool>("search");
    QTest::addColumn<int>("chips");
    // Six and seven sit on either side of the size at which the search appears. One category needs
    // no chips, while two give three: "Todas" and one for each.
    QTest::newRow("six products, one category") << 6 << 1 << false << 0;
    QTest::newRow("seven products, two categories") << 7 << 2 << true << 3;
  }
  void theShopByItsSize() {
    QFETCH(int, products);
    QFETCH(int, categories);
    QFETCH(bool, search);
    QFETCH(int, chips);
    FakeService fake;
    scriptShop(fake, someProducts(products), someCategories(categories));
    ChargingDesk desk(fake.baseUrl(), "tok", "c1");
    AddConsumoSheet *sheet = desk.openSheet(ConsumoTarget{.label = "Mesa 4"});
    QVERIFY(sheet);
    QTRY_COMPARE(rowsOf(sheet).size(), products);
    FIND_CHILD(TextField, field, sheet, "productSearchTextField");
    QTRY_COMPARE(field->isVisible(), search);
    // Read again at each try: the chips come with the categories, which may arrive later.
    const auto visibleChips = [sheet] {
      QList<Chip *> visible;
      for (Chip *chip : sheet->findChildren<Chip *>("categoryChip")) {
        if (chip->isVisible()) {
          visible << chip;
        }
      }
      return visible;
    };
    QTRY_COMPARE(visibleChips().size(), chips);
    // Read only once the number has settled, so that the chips clicked below are the final ones.
    const QList<Chip *> shown = visibleChips();
    if (chips > 0) {
      QCOMPARE(shown.first()->text(), QStringLiteral("Todas"));
      QVERIFY(shown.first()->isChecked());
      // The chip after "Todas" is the first category, which holds the even products: (7 + 1) / 2 =
      // 4 rows. Going back to "Todas" has to bring all seven back.
      QTest::mouseClick(shown.at(1), Qt::LeftButton);
      QTRY_COMPARE(rowsOf(sheet).size(), (products + 1) / 2);
      QTest::mouseClick(shown.first(), Qt::LeftButton);
      QTRY_COMPARE(rowsOf(sheet).size(), products);
    }
    if (search) {
      // The text lies in the middle of the name, so the search looks inside it and not only at its
      // start. Among products 0 to 6 it fits one.
      QTest::keyClicks(field->lineEdit(), "to 3");
      QTRY_COMPARE(rowsOf(sheet).size(), 1);
      QCOMPARE(rowsOf(sheet).first()->titleLabel()->text(), QStringLiteral("Producto 3"));
    }
    FIND_CHILD(MaterialButton, close, sheet, "closeButton");
    FIND_CHILD(MaterialButton, openTab, sheet, "openTabButton");
    QVERIFY(close->isVisible());
    // The target names no tab and nothing has been charged, so there is no tab to open yet.
    QVERIFY(!openTab->isVisible());
  }

  void outOfStockCannotBeCharged() {
    FakeService fake;
    // The four products cover a stock of zero, a counted stock, no stock count and an inactive
    // product. The last is not listed, hence the three rows.
    scriptShop(fake,
               QJsonArray{productJson("p-1", "Gatorade", 250000, 0),
                          productJson("p-2", "Agua", 150000, 12), productJson("p-3", "Café", 90000),
                          productJson("p-4", "Vieja", 1000, 5, false)},
               QJsonArray{});
    ChargingDesk desk(fake.baseUrl(), "tok", "c1");
    AddConsumoSheet *sheet = desk.openSheet(ConsumoTarget{.label = "Mesa 4"});
    QVERIFY(sheet);
    QTRY_COMPARE(rowsOf(sheet).size(), 3);
    ProductRow *gone = rowNamed(sheet, "Gatorade");
    QCOMPARE(gone->subtitleLabel()->text(), QStringLiteral("Sin stock"));
    QVERIFY(!gone->addButton()->isEnabled());
    // The click goes to a disabled button, and the check for no charge request at the end shows
    // that it had no effect.
    QTest::mouseClick(gone->addButton(), Qt::LeftButton);
    QCOMPARE(rowNamed(sheet, "Agua")->subtitleLabel()->text(),
             QStringLiteral("$1.500 · 12 en stock"));
    // Without a stock count the row shows the price alone and can be charged, unlike a count of
    // zero.
    QCOMPARE(rowNamed(sheet, "Café")->subtitleLabel()->text(), QStringLiteral("$900"));
    QVERIFY(rowNamed(sheet, "Café")->addButton()->isEnabled());
    QVERIFY(fake.requestsTo("POST", club + "/tabs/charge").isEmpty());
  }

  // A long list scrolled half way: while a line is charged the list stays where it was, so a
  // second click at the same spot charges the same product again, not another.
  void aSecondClickAtTheSameSpotChargesTheSameProduct() {
    FakeService fake;
    scriptShop(fake, someProducts(30), QJsonArray{});
    // The answer is held back so that the list can be looked at while the charge is still on its
    // way.
    fake.on("POST", club + "/tabs/charge").reply(200, tabJson("t-1", 100000)).hold();
    ChargingDesk desk(fake.baseUrl(), "tok", "c1");
    AddConsumoSheet *sheet = desk.openSheet(ConsumoTarget{.label = "Mesa 4"});
    QTRY_COMPARE(rowsOf(sheet).size(), 30);
    auto *scroll = sheet->findChild<QScrollArea *>(QStringLiteral("productsScroll"));
    QVERIFY(scroll);
    // The scroll bar has no range until the rows are laid out, and a value set before that would
    // be clamped to 0.
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 2);
    const int scrolled = scroll->verticalScrollBar()->value();
    // A row whose add button the list's view shows whole, and the button's centre as the
    // window sees it.
    ProductRow *row = nullptr;
    const QRect view = scroll->viewport()->rect();
    // Keeps the first row that fits. A button cut off by the view's edge would not do, since its
    // centre might lie outside the visible part.
    for (ProductRow *candidate : rowsOf(sheet)) {
      MaterialButton *add = candidate->addButton();
      const QRect placed(add->mapTo(scroll->viewport(), QPoint(0, 0)), add->size());
      if (!row && view.contains(placed)) {
        row = candidate;
      }
    }
    QVERIFY(row);
    // Taken once, before the first click, and used again for the second, like a mouse that is not
    // moved.
    const QPoint inRow =
        row->addButton()->mapTo(desk.window.get(), row->addButton()->rect().center());
    // childAt gives the deepest widget at the point, often the button itself, so the search climbs
    // through the parents until it meets a row.
    const auto rowAtTheSpot = [&]() -> ProductRow * {
      for (QWidget *at = desk.window->childAt(inRow); at; at = at->parentWidget()) {
        if (auto *found = qobject_cast<ProductRow *>(at)) {
          return found;
        }
      }
      return nullptr;
    };
    QCOMPARE(rowAtTheSpot(), row);
    const QString product = row->titleLabel()->text();
    // The click goes to whatever lies under the point at that moment, not to the button found
    // earlier. If the list had jumped, it would reach another product, as it would for a user.
    const auto clickAt = [&](const QPoint &point) {
      QWidget *under = desk.window->childAt(point);
      QVERIFY(under);
      QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(desk.window.get(), point));
    };

    clickAt(inRow);
    QTRY_COMPARE(fake.requestsTo("POST", club + "/tabs/charge").size(), 1);
    // Seen busy before the answer is released; afterwards that state might already be over.
    QTRY_VERIFY(sheet->isBusy());
    fake.release();
    QTRY_COMPARE(sheet->chargeCount(), 1);
    // The button has to be enabled again, or the second click would be lost and the count would
    // stay at 1.
    QTRY_VERIFY(!sheet->isBusy() && row->addButton()->isEnabled());
    QCOMPARE(scroll->verticalScrollBar()->value(), scrolled);
    QCOMPARE(rowAtTheSpot(), row);
    // The new answer is not held, so the second charge runs straight through.
    fake.on("POST", club + "/tabs/charge").reply(200, tabJson("t-1", 200000));
    clickAt(inRow);
    QTRY_COMPARE(sheet->chargeCount(), 2);
    const QList<RecordedRequest> charges = fake.requestsTo("POST", club + "/tabs/charge");
    QCOMPARE(charges.size(), 2);
    // The requests themselves are compared, since a row could keep its place and still charge
    // another product.
    QCOMPARE(charges.at(0).jsonObject().value("product_id"),
             charges.at(1).jsonObject().value("product_id"));
    QCOMPARE(row->titleLabel()->text(), product);
  }

  // A long press asks how many, from 2; what is not 1 to 999 is refused without closing.
  void aLongPressAsksTheQuantity() {
    FakeService fake;
    scriptShop(fake, QJsonArray{productJson("p-1", "Agua", 150000)}, QJsonArray{});
    // A 404 here stands for a club without a printer.
    fake.on("GET", club + "/printer-config").reply(404, QJsonObject{{"detail", "Sin impresora"}});
    // 150000 times 999 is 149,850,000, which still fits an int.
    fake.on("POST", club + "/tabs/charge").reply(200, tabJson("tab-1", 150000 * 999));
    ChargingDesk desk(fake.baseUrl(), "tok", "c1");
    AddConsumoSheet *sheet =
        desk.openSheet(ConsumoTarget{.customerName = "Mesa 4", .label = "Mesa 4"});
    QVERIFY(sheet);
    QTRY_COMPARE(rowsOf(sheet).size(), 1);
    MaterialButton *add = rowsOf(sheet).first()->addButton();
    // Only the press is sent. The dialog has to open while the button is held down, and the wait
    // below gives the long press its time.
    QTest::mousePress(add, Qt::LeftButton);
    DialogShell *dialog = nullptr;
    QTRY_VERIFY((dialog = openDialog(desk.window.get(), "quantityDialog")) != nullptr);
    // Releasing ends the gesture with the dialog already open, and this must not count as a click
    // that charges one unit.
    QTest::mouseRelease(add, Qt::LeftButton);
    FIND_CHILD(TextField, field, dialog, "quantityTextField");
    QCOMPARE(field->text(), QStringLiteral("2"));
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Agua"));
    FIND_CHILD(MaterialButton, confirm, dialog, "addButton");
    // One value below the range, one above it and an empty field; each must leave the dialog open
    // with nothing sent.
    for (const QString &refused : {QStringLiteral("0"), QStringLiteral("1000"), QString()}) {
      field->setText(refused);
      QTest::mouseClick(confirm, Qt::LeftButton);
      QVERIFY(!dialog->isFinished());
    }
    // The largest quantity allowed, so the upper bound itself is accepted.
    field->setText("999");
    QTest::mouseClick(confirm, Qt::LeftButton);
    QTRY_COMPARE(fake.requestsTo("POST", club + "/tabs/charge").size(), 1);
    // The press that opened the dialog did not also charge one unit.
    const QJsonObject body = fake.requestsTo("POST", club + "/tabs/charge").first().jsonObject();
    // The first request carries 999. Had the release also charged, the first request would be for
    // one unit.
    QCOMPARE(body.value("qty").toInt(), 999);
    QCOMPARE(body.value("product_id").toString(), QStringLiteral("p-1"));
  }

  // The running total follows the tab's own currency, not the club's default one.
  void theTotalInTheTabsCurrency() {
    FakeService fake;
    scriptShop(fake, QJsonArray{productJson("p-1", "Agua", 150000)}, QJsonArray{});
    fake.on("GET", club + "/printer-config").reply(404, QJsonObject{{"detail", "Sin impresora"}});
    // The product is priced in ARS while the tab answers in USD, so the badge shows whose currency
    // is used: 1234500 cents read "US$12.345".
    fake.on("POST", club + "/tabs/charge").reply(200, tabJson("tab-1", 1234500, "USD"));
    ChargingDesk desk(fake.baseUrl(), "tok", "c1");
    AddConsumoSheet *sheet = desk.openSheet(ConsumoTarget{.tabId = "tab-1", .label = "Mesa 4"});
    QVERIFY(sheet);
    FIND_CHILD(StatusBadge, total, sheet, "tabTotalBadge");
    FIND_CHILD(MaterialButton, openTab, sheet, "openTabButton");
    // The target names a tab, so it can be opened from the start, but its total is unknown until a
    // charge is answered.
    QVERIFY(!total->isVisible());
    QVERIFY(openTab->isVisible());
    QTRY_COMPARE(rowsOf(sheet).size(), 1);
    QTest::mouseClick(rowsOf(sheet).first()->addButton(), Qt::LeftButton);
    QTRY_VERIFY(total->isVisible());
    QCOMPARE(total->label(), QStringLiteral("US$12.345"));
    QCOMPARE(sheet->chargeCount(), 1);
    QTest::mouseClick(openTab, Qt::LeftButton);
    // Opening the tab closes the sheet, and the tab's id is the answer its caller gets.
    QTRY_VERIFY(desk.sheetClosed());
    QCOMPARE(desk.sheetResult(), std::optional<QString>("tab-1"));
  }

  // The desk and its container went away while a charge waited: its answer, coming later,
  // reloads nothing and reaches nothing that is gone (the sanitizer build sees any touch).
  void aChargeEndingAfterItsContainerIsGoneTouchesNothing() {
    FakeService fake;
    scriptShop(fake, QJsonArray{productJson("p-1", "Agua", 150000)}, QJsonArray{});
    fake.on("POST", club + "/tabs/charge").hold().reply(200, tabJson("tab-1", 150000));
    // Held by pointer so that the whole desk can be destroyed in the middle of the test.
    auto desk = std::make_unique<ChargingDesk>(fake.baseUrl(), "tok", "c1");
    AddConsumoSheet *sheet = desk->openSheet(ConsumoTarget{.tabId = "tab-1", .label = "Mesa 4"});
    QVERIFY(sheet);
    QTRY_COMPARE(rowsOf(sheet).size(), 1);
    QTRY_VERIFY(rowsOf(sheet).first()->addButton()->isEnabled());
    QTest::mouseClick(rowsOf(sheet).first()->addButton(), Qt::LeftButton);
    // The service now has the request and keeps its answer, so the charge is truly under way when
    // the desk goes.
    QTRY_COMPARE(fake.heldCount(), 1);
    // Takes down the window with its sheet, then the scope and the container, while the charge
    // still waits.
    desk.reset();
    fake.release();
    QTRY_COMPARE(fake.heldCount(), 0);
    // A second desk's loads go through the same event loop as the late answer of the first.
    ChargingDesk next(fake.baseUrl(), "tok", "c1");
    AddConsumoSheet *again = next.openSheet(ConsumoTarget{.tabId = "tab-2", .label = "Mesa 5"});
    QVERIFY(again);
    QTRY_COMPARE(rowsOf(again).size(), 1);
    QTRY_VERIFY(rowsOf(again).first()->addButton()->isEnabled());
  }

  // Closed while its charge waited: the lists still reload and the kitchen ticket still goes
  // out as the club's settings say, and nothing touches the sheet that is gone.
  void aChargeEndingAfterTheSheetClosed_data() {
    QTest::addColumn<bool>("printOnCharge");
    QTest::newRow("kitchen tickets on") << true;
    QTest::newRow("kitchen tickets off") << false;
  }
  void aChargeEndingAfterTheSheetClosed() {
    QFETCH(bool, printOnCharge);
    TestPrinter printer;
    // The printer has to listen before the shop is scripted, because its port goes into the club's
    // settings.
    QVERIFY(printer.listenOn());
    FakeService fake;
    scriptShop(fake, QJsonArray{productJson("p-1", "Milanesa", 650000, 8)}, QJsonArray{});
    fake.on("GET", club + "/printer-config")
        .reply(200, printerSettings(printer.serverPort(), printOnCharge));
    fake.on("POST", club + "/tabs/charge").hold().reply(200, tabJson("tab-1", 650000));
    ChargingDesk desk(fake.baseUrl(), "tok", "c1");
    // The day view keeps watching both lists after the sheet went.
    ProviderSubscription tabs = desk.container->listen(openTabsProvider, [](const auto &) {});
    ProviderSubscription shop = desk.container->listen(storeProductsProvider, [](const auto &) {});
    // Loads the settings before the charge starts and makes sure they arrived as scripted, so the
    // row tests what it says.
    QCOMPARE(runTask(desk.container->future(printerConfigProvider))->printOnCharge, printOnCharge);
    // A QPointer turns null when the sheet is deleted, which the test waits for below.
    QPointer<AddConsumoSheet> sheet = desk.openSheet(
        ConsumoTarget{.customerName = "Mesa 4", .note = "Cancha 1", .label = "Mesa 4"});
    QTRY_COMPARE(rowsOf(sheet).size(), 1);
    // Both lists have been loaded by now, so the reload is measured against these counts.
    const int tabLoads = fake.requestsTo("GET", club + "/tabs").size();
    const int productLoads = fake.requestsTo("GET", club + "/store-products/manage").size();
    QTest::mouseClick(rowsOf(sheet).first()->addButton(), Qt::LeftButton);
    QTRY_COMPARE(fake.heldCount(), 1);
    QVERIFY(sheet->isBusy());
    FIND_CHILD(MaterialButton, close, sheet, "closeButton");
    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_VERIFY(desk.sheetClosed());
    // The answer may only be released once the sheet is really deleted; a sheet that is merely
    // closed would not prove that nothing touches it.
    QTRY_VERIFY(sheet.isNull());

    fake.release();
    // Exactly one more load of each list: the charge changed the tab's total and the product's
    // stock.
    QTRY_COMPARE(fake.requestsTo("GET", club + "/tabs").size(), tabLoads + 1);
    QTRY_COMPARE(fake.requestsTo("GET", club + "/store-products/manage").size(), productLoads + 1);
    const std::shared_ptr<PrinterService> service = desk.container->read(printerServiceProvider);
    if (printOnCharge) {
      // The job has to carry the product's name and the target's note, neither of which can be
      // read from the sheet any more.
      QTRY_COMPARE(printer.jobs().size(), 1);
      QVERIFY(printer.jobs().first().contains("Milanesa"));
      QVERIFY(printer.jobs().first().contains("Cancha 1"));
      // The queue is empty once the printer has taken the job, so nothing is left to be printed a
      // second time.
      QTRY_COMPARE(service->pendingCount(), 0);
    } else {
      // Both reloads have been seen by this point. With tickets off nothing may wait in the queue,
      // and the printer must not even be connected to.
      QCOMPARE(service->pendingCount(), 0);
      QCOMPARE(printer.connectionCount(), 0);
    }
  }
};

QTEST_MAIN(AddConsumoSheetTest)
#include "test_add_consumo_sheet.moc"
