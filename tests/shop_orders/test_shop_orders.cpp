// The shop's orders on the real panel against the stand-in's demo club: the filter, the next
// status, the cancellation with its question, the invoice, and what each reloads.
#include "core/state/provider_container.h"
#include "providers/shop_providers.h"
#include "screens/shop/shop_order_card.h"
#include "screens/shop/shop_orders_list.h"
#include "screens/shop/shop_orders_screen.h"
#include "screens/shop/shop_routes.h"
#include "shop/shop_screen_helpers.h"
#include "support/demo_standin.h"
#include "support/opened_screen.h"
#include "support/test_waits.h"
#include "widgets/app_bar.h"
#include "widgets/async_content.h"
#include "widgets/chip.h"
#include "widgets/confirm_destructive.h"
#include "widgets/dialog_shell.h"
#include "widgets/kit_list_model.h"
#include "widgets/page_header.h"
#include "widgets/snack_bar.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QUrlQuery>

using namespace shop_test;

namespace {

// The list is read at this exact path, while a change goes to the path with an order's id added,
// so requests for the two can be told apart.
const QString ordersPath = QStringLiteral("/api/clubs/club-demo/store-orders");
const QString inventoryPath = QStringLiteral("/api/clubs/club-demo/store-inventory");

// The demo's orders by number, as the stand-in seeds them: 1 pending and unpaid, 2 preparing,
// 3 ready, 4 and 5 delivered, all three paid, 6 cancelled.
QString orderId(int number) {
  return QStringLiteral("club-demo-order-demo-%1").arg(number);
}

QString orderPath(int number) {
  return ordersPath + QStringLiteral("/") + orderId(number);
}

} // namespace

class TestShopOrders : public QObject {
  Q_OBJECT

  DemoStandin standin_;

  // The "status" of every GET of the orders, in order; empty for one without.
  QStringList orderReads() {
    QStringList statuses;
    // The path must match whole, so a request for a single order is not counted as a reading of
    // the list.
    for (const QJsonValue &request : standin_->requests()) {
      if (request[QStringLiteral("method")].toString() == u"GET" &&
          request[QStringLiteral("path")].toString() == ordersPath) {
        statuses << QUrlQuery(request[QStringLiteral("query")].toString())
                        .queryItemValue(QStringLiteral("status"));
      }
    }
    return statuses;
  }

  // Keeps the inventory watched, as its page would, once it has loaded: an invalidation of it
  // then reads it again.
  ProviderSubscription watchInventory() {
    // The callback does nothing: being subscribed is what matters, so the caller has to hold the
    // returned subscription for as long as it counts reads. Waiting for the first GET lets the
    // caller clear the record afterwards and take any later GET as a reload.
    ProviderSubscription watched =
        ProviderContainer::current().listen(storeInventoryProvider, [](const auto &) {});
    (void)waitUntil([&] { return countOf(*standin_, QStringLiteral("GET"), inventoryPath) > 0; });
    return watched;
  }

  // Tests check the result before using it, since the page may not load in time.
  static ShopOrdersScreen *openedOrders(const OpenedScreen &opened) {
    return waitForLoadedPage<ShopOrdersScreen>(*opened);
  }

  // Clicks a card's button, once it is laid out in sight.
  static bool press(ShopOrdersScreen *screen, int number, ShopOrderAction action) {
    // Polls until the button's rectangle is non-empty and lies wholly inside the viewport, then
    // clicks its centre. It gives false when that never happens in the time allowed, as for an
    // action the card does not offer or a card scrolled out of sight.
    ShopOrdersList *list = screen->list();
    QRect rect;
    if (!waitUntil([&] {
          rect = list->buttonRect(orderId(number), action);
          return !rect.isEmpty() && list->viewport()->rect().contains(rect);
        })) {
      return false;
    }
    // Item views take their mouse input through the viewport, and the rectangle is in the
    // viewport's coordinates, so the click is sent there.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    return true;
  }

  // Scrolls the list to the card first.
  static bool pressInSight(ShopOrdersScreen *screen, int number, ShopOrderAction action) {
    // For cards further down the list, which press alone would wait for in vain because it does
    // not scroll. The order's id is turned into the list's row key to find the row.
    ShopOrdersList *list = screen->list();
    list->scrollTo(list->rows()->indexOf(ShopOrdersList::keyOf(orderId(number))),
                   QAbstractItemView::PositionAtTop);
    return press(screen, number, action);
  }

  // Finds a filter chip by its exact visible text, or gives null when none has it.
  static Chip *chip(ShopOrdersScreen *screen, const QString &label) {
    for (Chip *each : screen->chips()) {
      if (each->text() == label) {
        return each;
      }
    }
    return nullptr;
  }

private slots:
  void init() {
    QVERIFY(standin_.start());
    confirm_destructive_seam::reset();
  }
  void cleanup() {
    standin_.stop();
    confirm_destructive_seam::reset();
  }

  void everyOrderShowsWithTheActionsItsStatusAllows() {
    OpenedScreen opened = openScreen(*standin_, routes::shopOrders());
    QVERIFY(opened);
    ShopOrdersScreen *screen = openedOrders(opened);
    QVERIFY(screen);
    // A list holding one empty string: exactly one reading, made without a status. An empty list
    // would mean no reading at all.
    QCOMPARE(orderReads(), QStringList{QString()});
    QVERIFY(chip(screen, QStringLiteral("Todos"))->isChecked());
    QCOMPARE(screen->list()->rows()->rowCount(), 6);
    ShopOrdersList *list = screen->list();
    const ShopOrderCard *pending = list->cardOf(orderId(1));
    QVERIFY(pending);
    QCOMPARE(pending->actions.nextLabel, std::optional<QString>(QStringLiteral("Preparando")));
    QVERIFY(pending->actions.cancel);
    QVERIFY(!pending->actions.invoice);
    // A null rectangle is how the list says that the card has no such button, so this checks what
    // is laid out as well as the card's actions.
    QVERIFY(list->buttonRect(orderId(1), ShopOrderAction::invoice).isNull());
    const ShopOrderCard *delivered = list->cardOf(orderId(4));
    QVERIFY(delivered->actions.invoice && !delivered->actions.cancel &&
            !delivered->actions.nextLabel);
    QVERIFY(!list->buttonRect(orderId(4), ShopOrderAction::invoice).isNull());
    QVERIFY(list->buttonRect(orderId(4), ShopOrderAction::cancel).isNull());
    QVERIFY(list->buttonRect(orderId(6), ShopOrderAction::cancel).isNull());
    // The card reads its items, its total and its payment.
    const QString described = list->rows()
                                  ->data(list->rows()->indexOf(ShopOrdersList::keyOf(orderId(4))),
                                         Qt::AccessibleDescriptionRole)
                                  .toString();
    // The description runs from the items, each quantity first, to the payment method at its end.
    // The whole text is printed if a check fails.
    QVERIFY2(described.startsWith(QStringLiteral("2 × ")), qPrintable(described));
    QVERIFY2(described.endsWith(QStringLiteral(", Mercado Pago")), qPrintable(described));
    // A picture of the page for a person to look at: build/…/tests/shop_orders/shop_shots.
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/shop_shots");
    QVERIFY(QDir().mkpath(shots));
    // The layouts the last answer asked for are done first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The test requires that the picture can be saved and does not compare what it shows.
    QVERIFY(opened.window()->grab().save(shots + QStringLiteral("/orders.png")));
    // A wide window has the page header, a narrow one the bar.
    FIND_CHILD(PageHeader, pageHeader, screen);
    // No width was passed to openScreen here, and its default counts as wide. The empty card's
    // test passes 800 and gets the bar.
    QVERIFY(pageHeader->isVisible());
    FIND_CHILD(AppBar, appBar, screen);
    QVERIFY(!appBar->isVisible());
  }

  void theFilterAsksTheServiceForOneStatus() {
    OpenedScreen opened = openScreen(*standin_, routes::shopOrders());
    QVERIFY(opened);
    ShopOrdersScreen *screen = openedOrders(opened);
    QVERIFY(screen);
    // Drops the first, unfiltered reading, so that the list compared below holds just what the
    // chip causes.
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(chip(screen, QStringLiteral("Cancelado")), Qt::LeftButton);
    // The click only starts the request, so the checks on its outcome retry until the answer has
    // come.
    QTRY_COMPARE(orderReads(), QStringList{QStringLiteral("cancelled")});
    QTRY_COMPARE(screen->list()->rows()->rowCount(), 1);
    QVERIFY(screen->list()->cardOf(orderId(6)));
    // The filter keeps the service's name for the status, "cancelled", and not the chip's label.
    QCOMPARE(screen->filter(), std::optional<QString>(QStringLiteral("cancelled")));
    // Back to every order: asked again without a status, as the first time.
    QTest::mouseClick(chip(screen, QStringLiteral("Todos")), Qt::LeftButton);
    QTRY_COMPARE(screen->list()->rows()->rowCount(), 6);
    QVERIFY(!screen->filter());
  }

  void aStatusWithoutOrdersShowsTheEmptyCard() {
    // Order 3 is the one ready order in the demo, so delivering it leaves "Listo" with nothing to
    // show. It is sent before the screen opens, so the first load already has the change.
    const StandinReply moved =
        standin_.send("PATCH", orderPath(3), QJsonObject{{"status", "delivered"}});
    QVERIFY2(moved.status == 200, moved.body.constData());
    OpenedScreen opened = openScreen(*standin_, routes::shopOrders(), DemoUser::admin, 800);
    QVERIFY(opened);
    ShopOrdersScreen *screen = openedOrders(opened);
    QVERIFY(screen);
    FIND_CHILD(AppBar, appBar, screen);
    QVERIFY(appBar->isVisible());
    // The chips wrap rather than widen the window.
    QCOMPARE(opened.window()->width(), 800);
    QTest::mouseClick(chip(screen, QStringLiteral("Listo")), Qt::LeftButton);
    // No orders is a phase of its own, with its own face, and not a loaded list of zero rows.
    QTRY_COMPARE(screen->content()->phase(), AsyncContent::Phase::empty);
    QCOMPARE(screen->content()->emptyTitleLabel()->text(), QStringLiteral("No hay pedidos"));
  }

  void theNextStatusIsSentAtOnceAndReloadsTheOrdersOnly() {
    // Opening the shop first makes its products load before the orders are visited, as they would
    // in normal use.
    OpenedScreen opened = openScreen(*standin_, routes::shop());
    QVERIFY(opened);
    QVERIFY(openedShop(opened));
    QVERIFY(opened.go(routes::shopOrders()));
    ShopOrdersScreen *screen = openedOrders(opened);
    QVERIFY(screen);
    // Held to the end of the test. Without a watcher, an invalidated inventory would not be read
    // again, and the zero counted below would prove nothing.
    const ProviderSubscription inventory = watchInventory();
    // Comes after the shop, the orders and the inventory have loaded, so that their first GETs are
    // not counted as reloads.
    QVERIFY(standin_->clearRequests());
    QVERIFY(press(screen, 1, ShopOrderAction::advance));
    const QList<QJsonObject> advanced{QJsonObject{{"status", "preparing"}}};
    // Comparing the whole list of bodies checks that there was one PATCH and that it carried the
    // status and nothing else.
    QTRY_COMPARE(bodiesOf(*standin_, QStringLiteral("PATCH"), orderPath(1)), advanced);
    QTRY_COMPARE(screen->list()->cardOf(orderId(1))->order.status, QStringLiteral("preparing"));
    QCOMPARE(screen->list()->cardOf(orderId(1))->actions.nextLabel,
             std::optional<QString>(QStringLiteral("Listo")));
    // Counted after the card shows its new status, when the change has been answered and the
    // orders read again.
    QCOMPARE(countOf(*standin_, QStringLiteral("GET"), productsPath), 0);
    QCOMPARE(countOf(*standin_, QStringLiteral("GET"), inventoryPath), 0);
    // The seam was reset before the test, so an empty last request means that moving an order on
    // asked no question.
    QVERIFY(!confirm_destructive_seam::lastRequest());
  }

  // The change answered but the list has not read it again yet: the card still offers the button
  // a double click presses a second time.
  void aSecondPressBeforeTheListShowsTheChangeSendsNothing() {
    OpenedScreen opened = openScreen(*standin_, routes::shopOrders());
    QVERIFY(opened);
    ShopOrdersScreen *screen = openedOrders(opened);
    QVERIFY(screen);
    QVERIFY(standin_->clearRequests());
    // Set once the page has loaded, so that the 3000 ms fall on the reload after the change and
    // not on the first reading. That leaves time for a second press on the old card.
    QVERIFY(standin_->delay(ordersPath, 3000, QStringLiteral("GET"), 1));
    QVERIFY(press(screen, 1, ShopOrderAction::advance));
    // The reload asked for means the change has answered.
    QTRY_COMPARE(orderReads().size(), 1);
    // Makes sure that the list is still behind; otherwise the next press would be a legitimate
    // second step.
    QCOMPARE(screen->list()->cardOf(orderId(1))->order.status, QStringLiteral("pending"));
    // The button is still there and takes the click, so press succeeds. That nothing is sent shows
    // in the count of PATCH bodies below.
    QVERIFY(press(screen, 1, ShopOrderAction::advance));
    QTRY_COMPARE(screen->list()->cardOf(orderId(1))->order.status, QStringLiteral("preparing"));
    const QList<QJsonObject> once{QJsonObject{{"status", "preparing"}}};
    // Checked after the reload has shown, which gives a wrongly sent second PATCH time to be
    // recorded.
    QCOMPARE(bodiesOf(*standin_, QStringLiteral("PATCH"), orderPath(1)), once);
    // Once shown, the next step is offered again.
    QVERIFY(press(screen, 1, ShopOrderAction::advance));
    // The record was not cleared in between, so 2 is the first change plus this one; the ignored
    // press adds nothing.
    QTRY_COMPARE(bodiesOf(*standin_, QStringLiteral("PATCH"), orderPath(1)).size(), 2);
  }

  void cancellingAsksFirstAndReloadsTheStock_data() {
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("confirmed") << true;
    QTest::newRow("kept") << false;
  }
  // Both rows share the question and part at the answer: a confirmed one must send the change and
  // reload the stock, a kept one must send nothing for order 3.
  void cancellingAsksFirstAndReloadsTheStock() {
    QFETCH(bool, confirmed);
    OpenedScreen opened = openScreen(*standin_, routes::shop());
    QVERIFY(opened);
    QVERIFY(openedShop(opened));
    QVERIFY(opened.go(routes::shopOrders()));
    ShopOrdersScreen *screen = openedOrders(opened);
    QVERIFY(screen);
    const ProviderSubscription inventory = watchInventory();
    QVERIFY(standin_->clearRequests());
    // The answer has to be in place before the press, because the seam gives it when the question
    // is asked.
    confirm_destructive_seam::setNextAnswer(confirmed);
    QVERIFY(press(screen, 3, ShopOrderAction::cancel));
    QTRY_VERIFY(confirm_destructive_seam::lastRequest());
    // Copied out of the seam, so the texts can be compared one by one.
    const auto asked = *confirm_destructive_seam::lastRequest();
    QCOMPARE(asked.title, QStringLiteral("Cancelar pedido"));
    QCOMPARE(asked.message, QStringLiteral("Se restituye el stock de los productos. ¿Confirmás?"));
    QCOMPARE(asked.confirmLabel, QStringLiteral("Cancelar pedido"));
    if (!confirmed) {
      // Nothing is sent: an order still offering its button says the question ended.
      QTRY_VERIFY(press(screen, 2, ShopOrderAction::advance));
      // This request serves as a marker: it is pressed after the question has ended, so once it is
      // recorded, the absence of a PATCH for order 3 is not merely a check made too soon.
      QTRY_COMPARE(bodiesOf(*standin_, QStringLiteral("PATCH"), orderPath(2)).size(), 1);
      QVERIFY(bodiesOf(*standin_, QStringLiteral("PATCH"), orderPath(3)).isEmpty());
      return;
    }
    const QList<QJsonObject> cancelled{QJsonObject{{"status", "cancelled"}}};
    QTRY_COMPARE(bodiesOf(*standin_, QStringLiteral("PATCH"), orderPath(3)), cancelled);
    // Cancelling gives stock back, so products and inventory are both stale and must be read
    // again, unlike after a step forward. At least one reading of each is required, not an exact
    // number.
    QTRY_VERIFY(countOf(*standin_, QStringLiteral("GET"), productsPath) > 0);
    QTRY_VERIFY(countOf(*standin_, QStringLiteral("GET"), inventoryPath) > 0);
    QTRY_COMPARE(screen->list()->cardOf(orderId(3))->order.status, QStringLiteral("cancelled"));
    // The reloaded card no longer offers the cancellation, so it cannot be asked for twice.
    QVERIFY(screen->list()->buttonRect(orderId(3), ShopOrderAction::cancel).isNull());
  }

  void aRefusedChangeSaysTheServiceWords_data() {
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("shown");
    QTest::newRow("its own words")
        << QStringLiteral("El pedido ya cambió") << QStringLiteral("El pedido ya cambió");
    // The quoted status names inside the service's sentence are replaced by their labels,
    // "preparing" by "Preparando" and "ready" by "Listo", while the rest of the sentence stays as
    // it came.
    QTest::newRow("statuses as the service names them")
        << QStringLiteral("Un pedido \"preparing\" no puede pasar a \"ready\"")
        << QStringLiteral("Un pedido \"Preparando\" no puede pasar a \"Listo\"");
  }
  void aRefusedChangeSaysTheServiceWords() {
    QFETCH(QString, detail);
    QFETCH(QString, shown);
    // Bound to the PATCH of order 2, so the orders themselves still load and the refusal meets the
    // button press.
    QVERIFY(standin_->fail(orderPath(2), 409, QJsonObject{{"detail", detail}},
                           QStringLiteral("PATCH"), 1));
    OpenedScreen opened = openScreen(*standin_, routes::shopOrders());
    QVERIFY(opened);
    ShopOrdersScreen *screen = openedOrders(opened);
    QVERIFY(screen);
    QVERIFY(press(screen, 2, ShopOrderAction::advance));
    QTRY_COMPARE(snackText(opened), shown);
    // A refused change leaves the card at the status it had: nothing is shown as done ahead of the
    // service's answer.
    QCOMPARE(screen->list()->cardOf(orderId(2))->order.status, QStringLiteral("preparing"));
  }

  void aPaidOrderIsInvoicedThroughThePaymentsFlow() {
    OpenedScreen opened = openScreen(*standin_, routes::shopOrders());
    QVERIFY(opened);
    ShopOrdersScreen *screen = openedOrders(opened);
    QVERIFY(screen);
    // Order 4 is paid and delivered, so it offers the invoice. Its card may lie below the visible
    // part of the list, hence the scroll.
    QVERIFY(pressInSight(screen, 4, ShopOrderAction::invoice));
    // The test ends once the payments dialog is open; it makes no choice in it.
    QVERIFY(dialogNamed(opened, QStringLiteral("invoiceChoiceDialog")));
  }

  // The shop's pages are reached from its header; each one's own "Volver" leads back to it.
  void eachShopPageLeadsBackToTheShop_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("back");
    // The columns hold the object name of the shop's button, the address it leads to and the
    // object name of the button back, which differs between the two pages.
    QTest::newRow("the orders") << "ordersButton" << routes::shopOrders() << "headerBackButton";
    QTest::newRow("the import") << "importButton" << routes::productImport() << "backButton";
  }
  void eachShopPageLeadsBackToTheShop() {
    QFETCH(QString, link);
    QFETCH(QString, address);
    QFETCH(QString, back);
    OpenedScreen opened = openScreen(*standin_, routes::shop());
    QVERIFY(opened);
    QWidget *shop = opened.screen();
    QVERIFY(shop);
    auto *open = shop->findChild<QAbstractButton *>(link);
    QVERIFY(open);
    // A simulated click needs a visible widget, so the test waits for the button to show before
    // pressing it.
    QTRY_VERIFY(open->isVisible());
    QTest::mouseClick(open, Qt::LeftButton);
    QVERIFY(opened.waitAt(address));
    // Asked for again after the move: the pointer taken earlier is to the shop's page, not to the
    // one now open.
    QWidget *page = opened.screen();
    QVERIFY(page);
    auto *backButton = page->findChild<QAbstractButton *>(back);
    QVERIFY(backButton);
    QTRY_VERIFY(backButton->isVisible());
    QTest::mouseClick(backButton, Qt::LeftButton);
    QVERIFY(opened.waitAt(routes::shop()));
  }

  void aFailedLoadSaysError() {
    // Set before the screen opens, so that the very first reading of the orders fails.
    QVERIFY(standin_->fail(ordersPath, 500, QJsonObject{{"detail", "Base caída"}},
                           QStringLiteral("GET")));
    OpenedScreen opened = openScreen(*standin_, routes::shopOrders());
    QVERIFY(opened);
    // Waits for the page alone and not for loaded content as openedOrders does, since this load
    // never succeeds.
    auto *screen = waitForPage<ShopOrdersScreen>(*opened);
    QVERIFY(screen);
    QTRY_COMPARE(screen->content()->phase(), AsyncContent::Phase::error);
    QStringList texts;
    // Looks through the labels of the error face alone, so the service's detail must be the full
    // text of one of them and not appear somewhere else on the page.
    for (const QLabel *label :
         screen->content()->face(AsyncContent::Phase::error)->findChildren<QLabel *>()) {
      texts << label->text();
    }
    QVERIFY2(texts.contains(QStringLiteral("Base caída")), qPrintable(texts.join('|')));
  }
};

QTEST_MAIN(TestShopOrders)
#include "test_shop_orders.moc"
