// The shop's catalogue, its stock sheets and its QR on the real panel against the stand-in's
// demo club.
#include "core/config/public_links.h"
#include "core/router/router.h"
#include "screens/shop/low_stock_banner.h"
#include "screens/shop/restock_sheet.h"
#include "screens/shop/shop_catalogue_list.h"
#include "screens/shop/shop_catalogue_rows.h"
#include "screens/shop/shop_routes.h"
#include "screens/shop/shop_screen.h"
#include "screens/shop/shop_style.h"
#include "screens/shop/stock_adjust_sheet.h"
#include "screens/shop/stock_history_sheet.h"
#include "screens/shop/stock_movement_text.h"
#include "shop_screen_helpers.h"
#include "support/demo_standin.h"
#include "support/fault_proxy.h"
#include "support/opened_screen.h"
#include "support/overlay_waits.h"
#include "support/test_waits.h"
#include "widgets/app_bar.h"
#include "widgets/async_content.h"
#include "widgets/bottom_sheet.h"
#include "widgets/chip.h"
#include "widgets/dialog_shell.h"
#include "widgets/floating_action_button.h"
#include "widgets/kit_list_model.h"
#include "widgets/material_button.h"
#include "widgets/page_header.h"
#include "widgets/snack_bar.h"
#include "widgets/text_field.h"

#include <QApplication>
#include <QClipboard>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

// Products and the stock each is set to.
using StockChanges = QList<std::pair<int, int>>;
// Lets the list of pairs be a test data column; it must stand at global scope.
Q_DECLARE_METATYPE(StockChanges)

using namespace shop_test;

namespace {

// The demo's products by number, as the stand-in seeds them.
constexpr int agua = 1;
// Starts with no stock: its tile carries the "Agotado" badge, and the banner counts it as sold out
// until a test gives it units.
constexpr int cerveza = 3;
// Its stock is not tracked, so its menu has no "Reponer stock" and its adjust sheet opens at 0.
constexpr int cafe = 6;
// Has 2 units left and is both on offer and featured, so one subtitle shows all of these parts.
constexpr int paleta = 9;
// The product whose stock the banner rows move between low and sufficient, and the one that gets
// deleted.
constexpr int toalla = 11;
// Untracked stock and inactive: the subtitle without a number.
constexpr int estacionamiento = 12;

} // namespace

class TestShopScreen : public QObject {
  Q_OBJECT

  DemoStandin standin_;

  // Changes the product at the service, past the screen, so it has to run before the screen is
  // opened for the change to be in the first read. A failed check leaves only this helper: the
  // test is marked as failed but its next lines still run.
  void patchProduct(int number, const QJsonObject &values) {
    const StandinReply answer = standin_.send("PATCH", productPath(number), values);
    QVERIFY2(answer.status == 200, answer.body.constData());
  }

  // Opens the product's menu and chooses the entry.
  static bool choose(ShopScreen *screen, int number, const QString &text) {
    // The position only says where the menu pops up; the entry is chosen by its text.
    screen->openProductMenu(productId(number), screen->mapToGlobal(QPoint(400, 300)));
    return chooseIn(screen->productMenu(), text);
  }

  // The catalogue shown, then "Reponer stock" chosen for the water: its sheet, or null.
  static RestockSheet *restockOfWater(const OpenedScreen &opened, ShopScreen *&screen) {
    // The screen is handed back through the reference, and the sheet is the result. The screen is
    // null if opening failed, and a sheet is only looked for once the screen is there, so callers
    // that check the sheet may use the screen as well.
    screen = opened ? openedShop(opened) : nullptr;
    if (!screen || !choose(screen, agua, QStringLiteral("Reponer stock"))) {
      return nullptr;
    }
    return sheetOf<RestockSheet>(opened);
  }

private slots:
  void init() { QVERIFY(standin_.start()); }
  void cleanup() { standin_.stop(); }

  void sectionsFollowTheCategoriesAndKeepUnknownOnes() {
    // A product whose category is gone from the list stays in sight, under "Sin categoría".
    patchProduct(agua, {{QStringLiteral("category_id"), QStringLiteral("deleted-category")}});
    OpenedScreen opened = openScreen(*standin_, routes::shop());
    QVERIFY(opened);
    ShopScreen *screen = openedShop(opened);
    QVERIFY(screen);
    ShopCatalogueList *list = screen->catalogue();
    // The sections come in this fixed order, and the one for products without a known category is
    // last.
    QCOMPARE(headersOf(list), (QStringList{"Bebidas", "Comida", "Kiosco", "Café", "Pro shop",
                                           "Indumentaria", "Sin categoría"}));
    QVERIFY(list->tileOf(productId(agua)));
    // The section without a category has a key of its own, made from nullopt. The row right after
    // its header has to be the water.
    const int uncategorised = list->rows()->rowOf(ShopCatalogueList::sectionKey(std::nullopt));
    QCOMPARE(list->rows()->rowAt(uncategorised + 1).key,
             ShopCatalogueList::productKey(productId(agua)));
    // Two products: the water, moved here by the patch, and one that was already without a
    // category.
    QCOMPARE(list->rows()->rowAt(uncategorised).value.value<ShopSectionHeaderValues>().count, 2);
  }

  // Without its categories the shop would file every product under "Sin categoría": it says
  // the read failed, and "Reintentar" reads both again.
  void failedCategoriesAreSaidAndReadAgain() {
    // Set for a single GET, so the read that "Reintentar" starts gets its categories.
    QVERIFY(standin_->fail(QStringLiteral("/api/clubs/club-demo/store-categories/manage"), 500,
                           QJsonValue::Undefined, QStringLiteral("GET"), 1));
    // The products come after the categories failed, so what they show is the failure's
    // outcome and not a categories list still on its way.
    QVERIFY(
        standin_->delay(productsPath + QStringLiteral("/manage"), 400, QStringLiteral("GET"), 1));
    OpenedScreen opened = openScreen(*standin_, routes::shop());
    QVERIFY(opened);
    auto *screen = waitForPage<ShopScreen>(*opened);
    QVERIFY(screen);
    FIND_CHILD(AsyncContent, content, screen, "shopContent");
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::error);
    QTRY_VERIFY(countOf(*standin_, QStringLiteral("GET"), productsPath + "/manage") == 1);
    // Compared a second time, now that the products were asked for: their arrival must not replace
    // the error with a catalogue.
    QCOMPARE(content->phase(), AsyncContent::Phase::error);
    FIND_CHILD(MaterialButton, retry, content, "retryButton");
    QTRY_VERIFY(retry->isVisible());
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::data);
    // value(0) gives an empty string while there are no headers yet, so the wait can go on; at(0)
    // would abort on an empty list.
    QTRY_COMPARE(headersOf(screen->catalogue()).value(0), QStringLiteral("Bebidas"));
  }

  void theBannerWarnsInRedOrAmber_data() {
    QTest::addColumn<StockChanges>("stock");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRgb>("color");
    // The beer is sold out from the start, and with 2 units the towel joins two products that are
    // already low: 1 out, 3 low. One sold-out product is enough for the red.
    QTest::newRow("one out, three low")
        << StockChanges{{toalla, 2}}
        << QStringLiteral("1 producto agotado · 3 con stock bajo. Reponé stock para no perder "
                          "ventas.")
        << shop_style::outOfStock;
    // With 10 beers nothing is sold out, and 5 towels are no longer low. The two products that
    // were low from the start remain, the part about sold-out products disappears and the colour
    // turns to amber.
    QTest::newRow("two low") << StockChanges{{cerveza, 10}, {toalla, 5}}
                             << QStringLiteral("2 con stock bajo. Reponé stock para no perder "
                                               "ventas.")
                             << shop_style::lowStock;
  }
  void theBannerWarnsInRedOrAmber() {
    QFETCH(StockChanges, stock);
    QFETCH(QString, text);
    QFETCH(QRgb, color);
    // The stock is changed before the screen opens, so the banner is built from these numbers on
    // its first read.
    for (const auto &[number, qty] : stock) {
      patchProduct(number, {{QStringLiteral("stock_qty"), qty}});
    }
    OpenedScreen opened = openScreen(*standin_, routes::shop());
    QVERIFY(opened);
    ShopScreen *screen = openedShop(opened);
    QVERIFY(screen);
    auto *banner = screen->findChild<LowStockBanner *>();
    // The banner depends on the products, so it may appear a little after the catalogue; its text
    // and colour are compared only once it shows.
    QTRY_VERIFY(banner->isVisible());
    QCOMPARE(banner->textLabel()->text(), text);
    QCOMPARE(banner->color(), QColor::fromRgba(color));
  }

  void tilesTellStockAndFlags() {
    OpenedScreen opened = openScreen(*standin_, routes::shop());
    QVERIFY(opened);
    ShopScreen *screen = openedShop(opened);
    QVERIFY(screen);
    const ShopTileValues *tile = screen->catalogue()->tileOf(productId(paleta));
    QVERIFY(tile);
    // Only the two ends of the subtitle are compared: the cost amount in between is left open, so
    // a change to its format does not break this test.
    QVERIFY2(tile->subtitle.startsWith(QStringLiteral("Stock: 2 · Costo ")),
             qPrintable(tile->subtitle));
    QVERIFY2(tile->subtitle.endsWith(QStringLiteral(" · Oferta · Destacado")),
             qPrintable(tile->subtitle));
    // Few units alone earn no badge; the beer below, with none left, does.
    QVERIFY(!tile->badge);
    QCOMPARE(screen->catalogue()->tileOf(productId(cerveza))->badge->text,
             QStringLiteral("Agotado"));
    // Untracked stock reads "Stock ilimitado", and the tile of an inactive product stays in the
    // catalogue with "Inactivo" in its subtitle.
    const ShopTileValues *parking = screen->catalogue()->tileOf(productId(estacionamiento));
    QCOMPARE(parking->subtitle, QStringLiteral("Stock ilimitado · Inactivo"));
  }

  // One row for each number of columns. Only the narrowest is compact, which decides between the
  // phone's app bar with its floating button and the page header.
  void theTilesSitInColumnsByWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("compact");
    QTest::newRow("phone") << 699 << 1 << true;
    QTest::newRow("desktop") << 1280 << 2 << false;
    QTest::newRow("wide") << 1500 << 3 << false;
  }
  void theTilesSitInColumnsByWidth() {
    QFETCH(int, width);
    QFETCH(int, columns);
    QFETCH(bool, compact);
    OpenedScreen opened = openScreen(*standin_, routes::shop(), DemoUser::admin, width);
    QVERIFY(opened);
    ShopScreen *screen = openedShop(opened);
    QVERIFY(screen);
    ShopCatalogueList *list = screen->catalogue();
    // The number of columns follows from the laid-out width, so it is awaited before the
    // rectangles are read.
    QTRY_COMPARE(list->columns(), columns);
    // Bebidas holds three products: a row takes as many as it has columns, the next row starts
    // under the first tile.
    const QRect first = list->tileRectOf(productId(1));
    const QRect second = list->tileRectOf(productId(2));
    const QRect third = list->tileRectOf(productId(3));
    QTRY_VERIFY(first.width() > 0);
    // One column puts the second tile below the first; two or three put it beside the first, at
    // the same height.
    if (columns == 1) {
      QVERIFY(second.top() > first.bottom());
    } else {
      QCOMPARE(second.top(), first.top());
      QVERIFY(second.left() > first.right());
    }
    // With three columns the third tile closes the first row. With two it wraps to the left edge
    // of the second row, and with one it is simply the next tile down.
    if (columns == 3) {
      QCOMPARE(third.top(), first.top());
    } else {
      QCOMPARE(third.left(), first.left());
      QVERIFY(third.top() > first.bottom());
    }
    // The next section starts on a row of its own.
    QCOMPARE(list->tileRectOf(productId(4)).left(), first.left());
    FIND_CHILD(AppBar, appBar, screen);
    // The compact shop has the app bar and the floating button, the wide one the page header, and
    // the two sets must never show together.
    QCOMPARE(appBar->isVisible(), compact);
    FIND_CHILD(FloatingActionButton, floatingActionButton, screen);
    QCOMPARE(floatingActionButton->isVisible(), compact);
    FIND_CHILD(PageHeader, pageHeader, screen);
    QCOMPARE(pageHeader->isVisible(), !compact);
  }

  void aTileOpensItsProductAndItsButtonItsMenu() {
    OpenedScreen opened = openScreen(*standin_, routes::shop());
    QVERIFY(opened);
    ShopScreen *screen = openedShop(opened);
    QVERIFY(screen);
    ShopCatalogueList *list = screen->catalogue();
    // The tiles are painted rows and not widgets, so the click goes to the list's viewport at the
    // place the list reports for the menu button.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->menuRectOf(productId(cafe)).center());
    // The menu pointer is checked first because no menu need exist until the click has been
    // handled.
    QTRY_VERIFY(screen->productMenu() && screen->productMenu()->isVisible());
    // Untracked stock cannot be restocked, only set.
    QCOMPARE(entriesOf(screen->productMenu()),
             (QStringList{"Editar", "Ajustar stock", "Duplicar", "Eliminar"}));
    screen->productMenu()->close();
    // Opened by a direct call this time: the click was proven above, and here only the entries of
    // a tracked product matter.
    screen->openProductMenu(productId(agua), QPoint());
    QCOMPARE(entriesOf(screen->productMenu()),
             (QStringList{"Editar", "Reponer stock", "Ajustar stock", "Duplicar", "Eliminar"}));
    screen->productMenu()->close();
    // A point inside the tile but away from its menu button, since a click there would open the
    // menu instead of the product.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->tileRectOf(productId(cafe)).topLeft() + QPoint(30, 30));
    QVERIFY(opened.waitAt(routes::productEdit(productId(cafe))));
  }

  // The text is refused after "Guardar" is clicked, with the same message for a zero, a negative
  // number, letters and an empty field.
  void restockRefusesWhatIsNotAWholeNumber_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("zero") << "0";
    QTest::newRow("negative") << "-2";
    QTest::newRow("letters") << "doce";
    QTest::newRow("empty") << "";
  }
  void restockRefusesWhatIsNotAWholeNumber() {
    QFETCH(QString, typed);
    OpenedScreen opened = openScreen(*standin_, routes::shop());
    QVERIFY(opened);
    ShopScreen *screen = openedShop(opened);
    QVERIFY(screen);
    // Forgets the requests made while opening, so the count below covers only what the sheet
    // sends.
    QVERIFY(standin_->clearRequests());
    QVERIFY(choose(screen, agua, QStringLiteral("Reponer stock")));
    auto *sheet = sheetOf<RestockSheet>(opened);
    QVERIFY(sheet);
    QCOMPARE(sheet->quantityField()->text(), QStringLiteral("10"));
    // The field opens with 10 in it; typing without clearing it would join the two texts, "10" and
    // "-2" for example.
    sheet->quantityField()->lineEdit()->clear();
    QTest::keyClicks(sheet->quantityField()->lineEdit(), typed);
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    // The refusal needs no answer from the service, so the error is already there when the click
    // returns.
    QCOMPARE(sheet->quantityField()->errorText(), QStringLiteral("Ingresá una cantidad válida."));
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"), productsPath), 0);
    QVERIFY(sheet->isVisible());
  }

  void restockAddsTheUnitsTyped() {
    OpenedScreen opened = openScreen(*standin_, routes::shop());
    ShopScreen *screen = nullptr;
    RestockSheet *sheet = restockOfWater(opened, screen);
    QVERIFY(sheet);
    // A chip names the amount instead of adding to it.
    QTest::mouseClick(sheet->quickChips().at(3), Qt::LeftButton);
    // The field held 10, so a chip that added its amount would show 34.
    QCOMPARE(sheet->quantityField()->text(), QStringLiteral("24"));
    sheet->quantityField()->lineEdit()->clear();
    // The spaces around the number are part of the test: " 12 " has to be taken as 12.
    QTest::keyClicks(sheet->quantityField()->lineEdit(), QStringLiteral(" 12 "));
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    // The water starts at 36, and 36 + 12 gives the 48 of the message.
    QTRY_COMPARE(snackText(opened),
                 QStringLiteral("Se agregaron 12 unidades. Stock de Agua mineral 500 ml: 48."));
    const QList<QJsonObject> sent =
        bodiesOf(*standin_, QStringLiteral("POST"), productPath(agua, QStringLiteral("restock")));
    QCOMPARE(sent.size(), 1);
    // The body carries the units to add and not the resulting stock, so a sale made meanwhile
    // elsewhere is not overwritten.
    QCOMPARE(sent.first(), (QJsonObject{{QStringLiteral("qty"), 12}}));
    // Takes the part of the subtitle before the first " · ". It is awaited because the tile
    // changes only when the catalogue gets the new stock.
    QTRY_COMPARE(screen->catalogue()->tileOf(productId(agua))->subtitle.section(" · ", 0, 0),
                 QStringLiteral("Stock: 48"));
    QTRY_VERIFY(!opened.window()->findChild<RestockSheet *>());
  }

  // The service added the units, then its answer was lost: the sheet stays busy while the
  // products are read again (a second click meanwhile adds nothing), then closes over the
  // catalogue with the stock the service holds and says it may have been registered.
  void aRestockWhoseAnswerWasLostAddsOnce_data() {
    // An empty answer stands for a dropped connection; the other row swaps the real answer for a
    // 500. The sheet must treat the two alike, since neither tells whether the units were added.
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("the connection drops") << QByteArray();
    QTest::newRow("answered 500") << FaultProxy::httpAnswer(500, "Internal Server Error",
                                                            "Internal Server Error", "text/plain");
  }
  void aRestockWhoseAnswerWasLostAddsOnce() {
    QFETCH(QByteArray, answer);
    FaultProxy proxy(standin_->port());
    QVERIFY(proxy.listenOnLoopback());
    const QString restockPath = productPath(agua, QStringLiteral("restock"));
    if (answer.isEmpty()) {
      proxy.cutAnswers("POST", restockPath);
    } else {
      proxy.replaceAnswers("POST", restockPath, answer);
    }
    OpenedScreen opened =
        openScreenThrough(*standin_, proxy.rootUrl() + QStringLiteral("/api"), routes::shop());
    ShopScreen *screen = nullptr;
    RestockSheet *sheet = restockOfWater(opened, screen);
    QVERIFY(sheet);
    sheet->quantityField()->lineEdit()->clear();
    QTest::keyClicks(sheet->quantityField()->lineEdit(), QStringLiteral("12"));
    QVERIFY(standin_->clearRequests());
    // Set only now, after the catalogue has loaded: holding these reads earlier would have kept
    // the shop from opening at all.
    proxy.holdRequests("GET", productsPath);

    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    // Awaited in both rows, so a replaced answer counts here just as a cut one does.
    QTRY_COMPARE(proxy.cutCount(), 1);
    // A held read proves that the sheet has moved on to reading the products again, which is the
    // moment the second click is meant to hit.
    QTRY_VERIFY(proxy.heldCount() >= 1);
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    // Until this call the products cannot arrive, so the message and the closing below come after
    // the second click.
    proxy.release();

    QTRY_COMPARE(snackText(opened), QStringLiteral("Puede que se haya registrado: revisá antes de "
                                                   "volver a intentarlo."));
    QTRY_VERIFY(!opened.window()->findChild<RestockSheet *>());
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"), restockPath), 1);
    // 36 + 12 = 48, read back from the service; a restock done twice would show 60.
    QTRY_COMPARE(screen->catalogue()->tileOf(productId(agua))->subtitle.section(" · ", 0, 0),
                 QStringLiteral("Stock: 48"));
  }

  // Steps are written as "type:" or "chip:" followed by the text, and run in order. An empty
  // reason marks a row the sheet must refuse: only then are the two error columns compared, and
  // the one expected to be empty checks that the other field is not blamed.
  void adjustSendsTheReasonChosenLast_data() {
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("stockError");
    QTest::addColumn<QString>("reasonError");
    QTest::newRow("typed, then a chip")
        << "7" << QStringList{"type:Rotura", "chip:Merma"} << "Merma"
        << ""
        << "";
    // The typed text replaces the chip's choice and is trimmed: "  Rotura " is sent as "Rotura".
    // The stock of 0 has to be accepted as a number.
    QTest::newRow("a chip, then typed")
        << "0" << QStringList{"chip:Robo", "type:  Rotura "} << "Rotura"
        << ""
        << "";
    QTest::newRow("only spaces") << "7" << QStringList{"type:   "} << ""
                                 << ""
                                 << "Elegí o escribí un motivo.";
    // The reason is chosen but the column stays empty, because the row is refused for its stock
    // and nothing is sent.
    QTest::newRow("no stock") << "" << QStringList{"chip:Merma"} << ""
                              << "Ingresá un stock válido."
                              << "";
  }
  void adjustSendsTheReasonChosenLast() {
    QFETCH(QString, stock);
    QFETCH(QStringList, steps);
    QFETCH(QString, reason);
    QFETCH(QString, stockError);
    QFETCH(QString, reasonError);
    OpenedScreen opened = openScreen(*standin_, routes::shop());
    QVERIFY(opened);
    ShopScreen *screen = openedShop(opened);
    QVERIFY(screen);
    QVERIFY(choose(screen, cafe, QStringLiteral("Ajustar stock")));
    auto *sheet = sheetOf<StockAdjustSheet>(opened);
    QVERIFY(sheet);
    // Untracked stock opens at 0.
    QCOMPARE(sheet->stockField()->text(), QStringLiteral("0"));
    sheet->stockField()->lineEdit()->clear();
    QTest::keyClicks(sheet->stockField()->lineEdit(), stock);
    for (const QString &step : steps) {
      // Takes everything after the first colon without trimming, so the spaces of "type:   " reach
      // the field as typed.
      const QString value = step.section(QLatin1Char(':'), 1);
      if (step.startsWith(QStringLiteral("chip:"))) {
        Chip *chip = nullptr;
        // Chips are found by their text, so the rows do not depend on their order; a text no chip
        // has fails at the check below.
        for (Chip *candidate : sheet->reasonChips()) {
          if (candidate->text() == value) {
            chip = candidate;
          }
        }
        QVERIFY(chip);
        QTest::mouseClick(chip, Qt::LeftButton);
      } else {
        QTest::keyClicks(sheet->reasonField()->lineEdit(), value);
      }
    }
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    const QString path = productPath(cafe, QStringLiteral("adjust-stock"));
    // A refused row ends here, with both errors compared and no POST sent.
    if (reason.isEmpty()) {
      QCOMPARE(sheet->stockField()->errorText(), stockError);
      QCOMPARE(sheet->reasonField()->errorText(), reasonError);
      QCOMPARE(countOf(*standin_, QStringLiteral("POST"), path), 0);
      return;
    }
    QTRY_COMPARE(snackText(opened),
                 QStringLiteral("Stock de Café con leche: ") + stock + QLatin1Char('.'));
    const QList<QJsonObject> sent = bodiesOf(*standin_, QStringLiteral("POST"), path);
    QCOMPARE(sent.size(), 1);
    // The level is sent as a number and the reason as the text chosen last, with no other keys.
    QCOMPARE(sent.first(), (QJsonObject{{QStringLiteral("stock_qty"), stock.toInt()},
                                        {QStringLiteral("reason"), reason}}));
    QTRY_VERIFY(!opened.window()->findChild<StockAdjustSheet *>());
  }

  void theHistoryLoadsOnceAndTellsEachMovement() {
    // Set by hand on another device first, with the reason its sheet asks for.
    QCOMPARE(standin_
                 .send("POST", productPath(agua, QStringLiteral("adjust-stock")),
                       QJsonObject{{QStringLiteral("stock_qty"), 30},
                                   {QStringLiteral("reason"), QStringLiteral("Merma")}})
                 .status,
             200);
    OpenedScreen opened = openScreen(*standin_, routes::shop());
    QVERIFY(opened);
    ShopScreen *screen = openedShop(opened);
    QVERIFY(screen);
    QVERIFY(standin_->clearRequests());
    // The task is kept but not awaited, because the test has to look at the sheet while it is
    // open.
    QCoro::Task<> showing = showStockHistorySheet(screen, productId(agua), QStringLiteral("Agua"));
    auto *sheet = sheetOf<StockHistorySheet>(opened);
    QVERIFY(sheet);
    QTRY_COMPARE(sheet->content()->phase(), AsyncContent::Phase::data);
    const QList<KitListRow> &rows = sheet->movementsList()->rows()->rows();
    // The two seeded movements and the adjustment made above. They fit together: 42 units came in
    // and 6 were sold, which leaves the 36 the sale mentions, and the adjustment then set 30.
    QCOMPARE(rows.size(), 3);
    // In the order the service sent them: the latest first; an adjustment says its reason.
    QCOMPARE(rows.at(0).value.value<StockMovementText>().label,
             QStringLiteral("Ajuste manual: Merma"));
    const auto sale = rows.at(1).value.value<StockMovementText>();
    QCOMPARE(sale.label, QStringLiteral("Venta"));
    QCOMPARE(sale.change, QStringLiteral("-6"));
    QVERIFY2(sale.detail.endsWith(QStringLiteral(" · quedaron 36")), qPrintable(sale.detail));
    const auto restock = rows.at(2).value.value<StockMovementText>();
    QCOMPARE(restock.label, QStringLiteral("Reposición"));
    QCOMPARE(restock.change, QStringLiteral("+42"));
    // Opening the sheet must read the movements once; a second GET would mean that it loads on
    // more than one occasion.
    QCOMPARE(countOf(*standin_, QStringLiteral("GET"),
                     productPath(agua, QStringLiteral("stock-movements"))),
             1);
    FIND_CHILD(BottomSheet, bottomSheet, opened.window());
    // The name in the title is the one passed by the caller, "Agua", and not the product's full
    // name.
    QCOMPARE(bottomSheet->titleLabel()->text(), QStringLiteral("Historial de stock · Agua"));
  }

  // The message comes from the "detail" of the 500 answer, so the sheet has to pass on the
  // service's own words instead of a general text.
  void aFailedHistorySaysWhy() {
    QVERIFY(
        standin_->fail(productPath(agua, QStringLiteral("stock-movements")), 500,
                       QJsonObject{{QStringLiteral("detail"), QStringLiteral("Sin conexión")}}));
    OpenedScreen opened = openScreen(*standin_, routes::shop());
    QVERIFY(opened);
    ShopScreen *screen = openedShop(opened);
    QVERIFY(screen);
    QCoro::Task<> showing = showStockHistorySheet(screen, productId(agua), QStringLiteral("Agua"));
    auto *sheet = sheetOf<StockHistorySheet>(opened);
    QVERIFY(sheet);
    QTRY_COMPARE(sheet->content()->phase(), AsyncContent::Phase::error);
    QCOMPARE(sheet->content()->errorText(), QStringLiteral("Sin conexión"));
  }

  // "answer" is the object name of the button to click; an empty one stands for leaving the dialog
  // with Escape, which must count as a no.
  void deleteAsksFirst_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("deletes");
    QTest::newRow("cancelled") << "cancelButton" << 0;
    QTest::newRow("dismissed") << "" << 0;
    QTest::newRow("accepted") << "acceptButton" << 1;
  }
  void deleteAsksFirst() {
    QFETCH(QString, answer);
    QFETCH(int, deletes);
    OpenedScreen opened = openScreen(*standin_, routes::shop());
    QVERIFY(opened);
    ShopScreen *screen = openedShop(opened);
    QVERIFY(screen);
    QVERIFY(standin_->clearRequests());
    QVERIFY(choose(screen, toalla, QStringLiteral("Eliminar")));
    // A second choice while the first is asked starts nothing.
    QVERIFY(choose(screen, toalla, QStringLiteral("Eliminar")));
    DialogShell *dialog = dialogNamed(opened, QStringLiteral("shopConfirmDialog"));
    QVERIFY(dialog);
    // The second choice must not stack another dialog on the first.
    QCOMPARE(
        opened.window()->findChildren<DialogShell *>(QStringLiteral("shopConfirmDialog")).size(),
        1);
    FIND_CHILD(QLabel, dialogMessageLabel, dialog, "dialogMessageLabel");
    QCOMPARE(dialogMessageLabel->text(),
             QStringLiteral("¿Eliminar \"Toalla\"? Los pedidos viejos conservan el detalle."));
    if (answer.isEmpty()) {
      QTest::keyClick(dialog, Qt::Key_Escape);
    } else {
      QTest::mouseClick(dialog->findChild<MaterialButton *>(answer), Qt::LeftButton);
    }
    // The dialog has to be gone before the requests are counted, so that the answer has been taken
    // in.
    QTRY_VERIFY(!opened.window()->findChild<DialogShell *>(QStringLiteral("shopConfirmDialog")));
    // Only an accepted delete takes the tile away. Waiting for that also gives the DELETE time to
    // arrive, or the count below could still find 0.
    if (deletes > 0) {
      QTRY_VERIFY(!screen->catalogue()->tileOf(productId(toalla)));
    }
    QCOMPARE(countOf(*standin_, QStringLiteral("DELETE"), productPath(toalla)), deletes);
  }

  // Both choices are made before the first answer can be handled, as a hurried double click would
  // do. One POST has to be the result.
  void aDoubleDuplicateMakesOneCopyAndOpensIt() {
    OpenedScreen opened = openScreen(*standin_, routes::shop());
    QVERIFY(opened);
    ShopScreen *screen = openedShop(opened);
    QVERIFY(screen);
    QVERIFY(standin_->clearRequests());
    QVERIFY(choose(screen, agua, QStringLiteral("Duplicar")));
    QVERIFY(choose(screen, agua, QStringLiteral("Duplicar")));
    QTRY_COMPARE(snackText(opened), QStringLiteral("Duplicado: Agua mineral 500 ml (copia)"));
    QCOMPARE(
        countOf(*standin_, QStringLiteral("POST"), productPath(agua, QStringLiteral("duplicate"))),
        1);
    QTRY_VERIFY(opened.router().location().startsWith(QStringLiteral("/settings/shop/edit/")));
    // The prefix above would also match the original's page; this makes sure that the copy is the
    // one opened for editing.
    QVERIFY(opened.router().location() != routes::productEdit(productId(agua)));
  }

  void theQrSheetShowsAndCopiesTheLink() {
    OpenedScreen opened = openScreen(*standin_, routes::shop());
    QVERIFY(opened);
    ShopScreen *screen = openedShop(opened);
    QVERIFY(screen);
    // Emptied first, so a link left from an earlier run cannot make the copy check pass.
    QApplication::clipboard()->clear();
    FIND_CHILD(MaterialButton, qr, screen, "shopQrButton");
    QTest::mouseClick(qr, Qt::LeftButton);
    DialogShell *dialog = dialogNamed(opened, QStringLiteral("shopQrDialog"));
    QVERIFY(dialog);
    const QString link = storeDeepLink(QStringLiteral("club-demo"));
    FIND_CHILD(QLabel, linkLabel, dialog, "shopQrLinkLabel");
    QCOMPARE(linkLabel->text(), link);
    QVERIFY(linkLabel->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    FIND_CHILD(QLabel, code, dialog, "shopQrCodeLabel");
    // Checks only that a code was drawn, not what it encodes.
    QVERIFY(!code->pixmap().isNull());
    FIND_CHILD(MaterialButton, copy, dialog, "copyShopLinkButton");
    QTest::mouseClick(copy, Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), link);
    QTRY_COMPARE(snackText(opened), QStringLiteral("Link copiado"));
    // Copying again says so again; the dialog stays for printing.
    QTest::mouseClick(copy, Qt::LeftButton);
    // The first message is still showing, so the second waits in the queue: one pending text, not
    // two.
    QCOMPARE(SnackBarHost::of(opened.window())->pendingTexts(), QStringList{"Link copiado"});
    QVERIFY(dialog->isVisible());
    FIND_CHILD(MaterialButton, shopQrDoneButton, dialog, "shopQrDoneButton");
    QTest::mouseClick(shopQrDoneButton, Qt::LeftButton);
    QTRY_VERIFY(!opened.window()->findChild<DialogShell *>(QStringLiteral("shopQrDialog")));
  }
};

// Widgets and the clipboard need a full QApplication, unlike the record and repository tests.
QTEST_MAIN(TestShopScreen)
#include "test_shop_screen.moc"
