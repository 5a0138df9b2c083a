// The inventory: the order and tags of its rows, its filter chips with the service's counts,
// its figures and its shape at each window width; on the real panel against the stand-in.
#include "core/router/router.h"
#include "screens/shop/inventory_filter.h"
#include "screens/shop/inventory_list.h"
#include "screens/shop/inventory_row_delegate.h"
#include "screens/shop/inventory_rows.h"
#include "screens/shop/inventory_screen.h"
#include "screens/shop/inventory_summary.h"
#include "screens/shop/shop_routes.h"
#include "screens/shop/stock_adjust_sheet.h"
#include "shop/shop_screen_helpers.h"
#include "support/demo_standin.h"
#include "support/opened_screen.h"
#include "support/test_waits.h"
#include "widgets/app_bar.h"
#include "widgets/chip.h"
#include "widgets/empty_state_card.h"
#include "widgets/floating_action_button.h"
#include "widgets/kpi_tile_v2.h"
#include "widgets/page_header.h"

#include <QJsonObject>

using namespace shop_test;

namespace {

// The name doubles as the id, so products in one list need different names. An absent stock means
// the product is not tracked, which is not the same as zero, and an absent cost means none is
// known.
ProductOut stocked(const QString &name, std::optional<int> stock, std::optional<int> threshold,
                   std::optional<qint64> cost = std::nullopt) {
  ProductOut product;
  product.id = name;
  product.name = name;
  product.stockQty = stock;
  product.lowStockThreshold = threshold;
  product.costCents = cost;
  return product;
}

// Keeps the order it is given, because the order is what the sort checks compare.
QStringList namesOf(const QList<ProductOut> &products) {
  QStringList names;
  for (const ProductOut &product : products) {
    names << product.name;
  }
  return names;
}

// Reads the names in the order the rows are shown. The ids come from the list itself, so each has
// a row and rowOf() is used without a check.
QStringList shownNames(const InventoryList *list) {
  QStringList names;
  for (const QString &id : list->productIds()) {
    names << list->rowOf(id)->product.name;
  }
  return names;
}

} // namespace

class TestInventory : public QObject {
  Q_OBJECT

  DemoStandin standin_;

  // The demo as the tests want it: two products low and one sold out.
  bool oneSoldOut() {
    // Untouched, the demo has two products sold out, as theFilterStartsAgainOnEveryVisit counts.
    // Giving number 11 five units takes it off that list and leaves number 3, the beer, as the
    // only one.
    const StandinReply towel =
        standin_.send("PATCH", productPath(11), QJsonObject{{"stock_qty", 5}});
    return towel.status == 200;
  }

  // Waits for the data phase and for at least one row, so callers can use rows and their
  // rectangles at once. It therefore suits only a visit where the starting filter lets something
  // through; otherwise it gives nullptr.
  static InventoryScreen *openedInventory(OpenedScreen &opened) {
    if (!opened.go(routes::inventory())) {
      return nullptr;
    }
    auto *screen = opened.screenAs<InventoryScreen>();
    const bool shown = screen && waitUntil([&] {
                         return screen->frame()->content()->phase() == AsyncContent::Phase::data &&
                                !screen->list()->productIds().isEmpty();
                       });
    return shown ? screen : nullptr;
  }

private slots:
  void init() { QVERIFY(standin_.start()); }
  void cleanup() { standin_.stop(); }

  void stockStatesDecideOrderTagAndFilters_data() {
    QTest::addColumn<std::optional<int>>("stock");
    QTest::addColumn<std::optional<int>>("threshold");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QStringList>("listedUnder");
    const QStringList all{"todos"};
    // The lists nest: a sold out product also passes the low stock filter, while a low one does
    // not pass the sold out filter.
    const QStringList lowToo{"todos", "bajoStock"};
    const QStringList everywhere{"todos", "bajoStock", "agotados"};
    QTest::newRow("none left") << std::optional<int>(0) << std::optional<int>(3) << "Agotado"
                               << everywhere;
    // A negative stock counts as sold out, and it does so without any threshold.
    QTest::newRow("below none") << std::optional<int>(-2) << std::optional<int>() << "Agotado"
                                << everywhere;
    QTest::newRow("at the threshold")
        << std::optional<int>(5) << std::optional<int>(5) << "Bajo" << lowToo;
    // With 5 and 5 the product is low, with 5 and 4 it is not: the threshold itself still belongs
    // to the low side.
    QTest::newRow("above the threshold")
        << std::optional<int>(5) << std::optional<int>(4) << "" << all;
    QTest::newRow("one without a threshold")
        << std::optional<int>(1) << std::optional<int>() << "" << all;
    // A threshold on a product whose stock is not tracked has no effect: no tag, and only the full
    // list holds it.
    QTest::newRow("untracked") << std::optional<int>() << std::optional<int>(3) << "" << all;
  }
  void stockStatesDecideOrderTagAndFilters() {
    QFETCH(std::optional<int>, stock);
    QFETCH(std::optional<int>, threshold);
    QFETCH(QString, tag);
    QFETCH(QStringList, listedUnder);
    const ProductOut product = stocked(QStringLiteral("Mm"), stock, threshold);
    // A product without a tag gives an empty optional; the default badge then stands for the empty
    // text that the rows expect.
    QCOMPARE(inventoryTagOf(product).value_or(StockBadge()).text, tag);
    const QList<std::pair<QString, InventoryFilter>> filters{
        {"todos", InventoryFilter::todos},
        {"bajoStock", InventoryFilter::bajoStock},
        {"agotados", InventoryFilter::agotados}};
    for (const auto &[name, filter] : filters) {
      // The list holds just this product, so the result is empty exactly when the filter turns it
      // away.
      QCOMPARE(!inventoryProducts({product}, filter).isEmpty(), listedUnder.contains(name));
    }
    // Among normal products it sorts by name; tagged ones come before them all.
    const QList<ProductOut> around{stocked("aa", 50, 1), stocked("Zz", 50, 1)};
    // "Mm" falls between "aa" and "Zz" only when case is ignored; by plain character codes the
    // order would be "Mm", "Zz", "aa". The two neighbours have 50 units over a threshold of 1, so
    // neither is tagged.
    const QStringList order = namesOf(inventoryProducts(around + QList{product}, {}));
    const QStringList expected =
        tag.isEmpty() ? QStringList{"aa", "Mm", "Zz"} : QStringList{"Mm", "aa", "Zz"};
    QCOMPARE(order, expected);
  }

  void aRowSaysItsStockAndWorth_data() {
    QTest::addColumn<std::optional<int>>("stock");
    QTest::addColumn<std::optional<qint64>>("cost");
    QTest::addColumn<QString>("line");
    // The worth is units times cost in cents: 36 × 60000 = 2160000 cents, shown as "$21.600".
    QTest::newRow("tracked") << std::optional<int>(36) << std::optional<qint64>(60000)
                             << QStringLiteral("Stock 36 · Valor $21.600");
    // A tracked product without a cost is worth "$0", while an untracked one shows a dash even
    // when its cost is known.
    QTest::newRow("no cost") << std::optional<int>(4) << std::optional<qint64>()
                             << QStringLiteral("Stock 4 · Valor $0");
    // The negative stock is carried into the worth and not cut at zero: -2 × 140000 = -280000
    // cents, with the minus sign after the peso sign.
    QTest::newRow("negative") << std::optional<int>(-2) << std::optional<qint64>(140000)
                              << QStringLiteral("Stock -2 · Valor $-2.800");
    QTest::newRow("untracked") << std::optional<int>() << std::optional<qint64>(70000)
                               << QStringLiteral("Stock ∞ · Valor —");
    // 2000000000 × 99999999999 is about 2 × 10^20, beyond the 9.2 × 10^18 that a qint64 holds. The
    // line must say so in words instead of showing a wrapped number.
    QTest::newRow("beyond any sum")
        << std::optional<int>(2000000000) << std::optional<qint64>(99999999999)
        << QStringLiteral("Stock 2000000000 · Valor Monto fuera de rango");
  }
  void aRowSaysItsStockAndWorth() {
    QFETCH(std::optional<int>, stock);
    QFETCH(std::optional<qint64>, cost);
    QFETCH(QString, line);
    QCOMPARE(inventoryStockLine(stocked("x", stock, std::nullopt, cost)), line);
  }

  void theChipsCountWhatTheServiceCounts() {
    StoreInventoryOut inventory;
    // With the counts at their defaults the chips carry no number, not even "(0)".
    QCOMPARE(inventoryChipText(InventoryFilter::bajoStock, inventory),
             QStringLiteral("Bajo stock"));
    QCOMPARE(inventoryChipText(InventoryFilter::agotados, inventory), QStringLiteral("Agotados"));
    inventory.lowStockCount = 2;
    inventory.outOfStockCount = 1;
    QCOMPARE(inventoryChipText(InventoryFilter::todos, inventory), QStringLiteral("Todos"));
    // The low chip adds both counts, 2 + 1 = 3, because its filter lists the sold out products
    // too. The service counts the two groups apart.
    QCOMPARE(inventoryChipText(InventoryFilter::bajoStock, inventory),
             QStringLiteral("Bajo stock (3)"));
    QCOMPARE(inventoryChipText(InventoryFilter::agotados, inventory),
             QStringLiteral("Agotados (1)"));
  }

  void theChipsFilterTheRows_data() {
    QTest::addColumn<int>("chip");
    QTest::addColumn<QStringList>("names");
    // The three tagged products come first, then the nine others by name. The towel is among the
    // untagged ones because oneSoldOut() gave it stock.
    QTest::newRow("Todos") << 0
                           << QStringList{"Cerveza Quilmes lata",
                                          "Gatorade 500 ml",
                                          "Overgrip Bullpadel x3",
                                          "Agua mineral 500 ml",
                                          "Alfajor Havanna",
                                          "Café con leche",
                                          "Estacionamiento por hora",
                                          "Paleta Bullpadel Vertex",
                                          "Pelotas Head Padel Pro x3",
                                          "Remera del club",
                                          "Toalla",
                                          "Tostado de jamón y queso"};
    QTest::newRow("Bajo stock") << 1
                                << QStringList{"Cerveza Quilmes lata", "Gatorade 500 ml",
                                               "Overgrip Bullpadel x3"};
    QTest::newRow("Agotados") << 2 << QStringList{"Cerveza Quilmes lata"};
  }
  void theChipsFilterTheRows() {
    QFETCH(int, chip);
    QFETCH(QStringList, names);
    QVERIFY(oneSoldOut());
    OpenedScreen opened = startSignedIn(*standin_);
    QVERIFY(opened);
    InventoryScreen *screen = openedInventory(opened);
    QVERIFY(screen);
    QStringList chips;
    for (const Chip *each : screen->filterChips()) {
      chips << each->text();
    }
    QCOMPARE(chips, (QStringList{"Todos", "Bajo stock (3)", "Agotados (1)"}));
    QVERIFY(screen->filterChips().at(0)->isChecked());
    // In the first row this clicks the chip that is already checked, which must leave it checked
    // and the list whole.
    QTest::mouseClick(screen->filterChips().at(chip), Qt::LeftButton);
    QTRY_COMPARE(shownNames(screen->list()), names);
    QVERIFY(screen->filterChips().at(chip)->isChecked());
    // The beer is sold out and so passes each of the three filters; its row can be read whichever
    // chip was clicked.
    const StockProductRowValues *beer = screen->list()->rowOf(productId(3));
    QVERIFY(beer);
    QCOMPARE(beer->tag.value_or(StockBadge()).text, QStringLiteral("Agotado"));
    QCOMPARE(beer->tag.value_or(StockBadge()).color, QRgb(0xffdc2626));
    if (chip == 0) {
      QCOMPARE(screen->list()->rowOf(productId(6))->subtitle, QStringLiteral("Stock ∞ · Valor —"));
      QVERIFY(!screen->list()->rowOf(productId(6))->tag);
      QCOMPARE(screen->list()->rowOf(productId(2))->tag.value_or(StockBadge()).text,
               QStringLiteral("Bajo"));
    }
  }

  void noProductPassingTheFilterSaysSo() {
    // The beer gets 9 units and the towel gets 5 below, so nothing is sold out any more. The chip
    // loses its number but can still be clicked, and leads to the card instead of a list.
    QVERIFY(standin_.send("PATCH", productPath(3), QJsonObject{{"stock_qty", 9}}).status == 200);
    QVERIFY(oneSoldOut());
    OpenedScreen opened = startSignedIn(*standin_);
    QVERIFY(opened);
    InventoryScreen *screen = openedInventory(opened);
    QVERIFY(screen);
    QCOMPARE(screen->filterChips().at(2)->text(), QStringLiteral("Agotados"));
    QTest::mouseClick(screen->filterChips().at(2), Qt::LeftButton);
    FIND_CHILD(EmptyStateCard, none, screen, "noInventoryProductsCard");
    QTRY_VERIFY(none->isVisible());
    QCOMPARE(none->titleLabel()->text(), QStringLiteral("Sin productos para mostrar"));
    QVERIFY(!screen->list()->isVisible());
  }

  void theFilterStartsAgainOnEveryVisit() {
    OpenedScreen opened = startSignedIn(*standin_);
    QVERIFY(opened);
    InventoryScreen *screen = openedInventory(opened);
    QVERIFY(screen);
    QTest::mouseClick(screen->filterChips().at(2), Qt::LeftButton);
    // This test leaves the demo's stock as it is, with two products sold out.
    QTRY_COMPARE(screen->list()->productIds().size(), 2);
    // Held weakly so that the test can see the first screen destroyed. Waiting for that makes sure
    // the next lookup finds the new screen and not the one being left.
    const QPointer<InventoryScreen> left = screen;
    QVERIFY(opened.go(routes::shop()));
    QTRY_VERIFY(!left);
    screen = openedInventory(opened);
    QVERIFY(screen);
    QVERIFY(screen->filterChips().at(0)->isChecked());
    // All twelve products are back, so the list follows the reset chip and not only the chip's
    // look.
    QCOMPARE(screen->list()->productIds().size(), 12);
  }

  void theFiguresAreTheService() {
    OpenedScreen opened = startSignedIn(*standin_);
    QVERIFY(opened);
    InventoryScreen *screen = openedInventory(opened);
    QVERIFY(screen);
    QStringList shown;
    // Value and label are joined into one text, so a single comparison checks the figures, their
    // labels and the order of the tiles.
    for (const KpiTileV2 *tile : screen->summary()->tiles()) {
      shown << tile->values().value + QStringLiteral(" ") + tile->values().label;
    }
    // The stand-in's own sums over its 9 tracked products.
    QCOMPARE(shown, (QStringList{"9 Productos con stock", "96 Unidades totales",
                                 "$688.900 Valor a costo", "$1.158.500 Valor a venta"}));
  }

  void theShapeFollowsTheWindow_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("titleBar");
    // Columns and title bar change at different widths: between 650 and 800 the figures go from
    // two columns to four, and between 800 and 1200 the title bar gives way to the page header.
    QTest::newRow("phone") << 650 << 2 << true;
    QTest::newRow("tablet") << 800 << 4 << true;
    QTest::newRow("desktop") << 1200 << 4 << false;
  }
  void theShapeFollowsTheWindow() {
    QFETCH(int, width);
    QFETCH(int, columns);
    QFETCH(bool, titleBar);
    OpenedScreen opened = startSignedIn(*standin_, DemoUser::admin, width, 800);
    QVERIFY(opened);
    InventoryScreen *screen = openedInventory(opened);
    QVERIFY(screen);
    // The number of columns follows the layout, which may settle after the data is there, so it is
    // polled before the rest is read.
    QTRY_COMPARE(screen->summary()->columns(), columns);
    QCOMPARE(screen->frame()->appBar()->isVisible(), titleBar);
    // The title bar and the page header take turns, and the floating button goes with the title
    // bar.
    QCOMPARE(screen->frame()->header()->isVisible(), !titleBar);
    QCOMPARE(screen->frame()->fab()->isVisible(), titleBar);
    QCOMPARE(screen->frame()->appBar()->title(), QStringLiteral("Inventario"));
  }

  void aRowOpensItsFormAndItsButtonTheAdjustment() {
    OpenedScreen opened = startSignedIn(*standin_);
    QVERIFY(opened);
    InventoryScreen *screen = openedInventory(opened);
    QVERIFY(screen);
    InventoryList *list = screen->list();
    // The click goes to the list's viewport at the place the list reports for the row's adjust
    // button.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->adjustRectOf(productId(2)).center());
    auto *sheet = sheetOf<StockAdjustSheet>(opened);
    QVERIFY(sheet);
    // The adjustment opens over the inventory without a change of location, unlike the product
    // form below, which has its own route.
    QCOMPARE(opened.router().matchedLocation(), routes::inventory());
    // The sheet has to be gone before the next click, which is meant for the row in the list under
    // it.
    if (auto *frame = opened.window()->findChild<BottomSheet *>()) {
      frame->dismiss();
      QTRY_VERIFY(!opened.window()->findChild<StockAdjustSheet *>());
    }
    // A point near the row's left edge keeps clear of the adjust button, which would open the
    // sheet again instead of the form.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->rowRectOf(productId(2)).topLeft() + QPoint(30, 30));
    QVERIFY(opened.waitAt(routes::productEdit(productId(2))));
  }
};

QTEST_MAIN(TestInventory)
#include "test_inventory.moc"
