// The shop's statistics on the real panel against the stand-in's demo club, with the answers
// the service could give.
#include "screens/shop/shop_routes.h"
#include "screens/shop/shop_stats_blocks.h"
#include "screens/shop/shop_stats_figure.h"
#include "screens/shop/shop_stats_screen.h"
#include "shop/shop_screen_helpers.h"
#include "support/demo_standin.h"
#include "support/opened_screen.h"
#include "support/test_waits.h"
#include "widgets/async_content.h"
#include "widgets/chip.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QUrlQuery>

using namespace shop_test;

namespace {

// Used both to match the recorded requests and to put in prepared answers. The recorded path comes
// without its query, so this one must not carry "?days=".
const QString statsPath = QStringLiteral("/api/clubs/club-demo/store-stats");

// Amounts are in cents: a revenue of 100000 reads as "$1.000" on the page. The period in the body
// stays at 30 whatever the screen asked for, and leaving out the stockouts sends an empty list,
// which the page answers by hiding that section.
QJsonObject answer(int orders, qint64 revenue, qint64 average, const QJsonArray &top,
                   const QJsonArray &stockouts = {}) {
  return {{"period_days", 30},        {"currency", "ARS"},          {"orders_count", orders},
          {"revenue_cents", revenue}, {"avg_order_cents", average}, {"top_products", top},
          {"stockouts", stockouts}};
}

// One best seller as the service writes it; its revenue is in cents too, so 1800000 reads as
// "$18.000".
QJsonObject top(const QString &name, int qty, qint64 revenue) {
  return {{"name", name}, {"qty_sold", qty}, {"revenue_cents", revenue}};
}

} // namespace

class TestShopStats : public QObject {
  Q_OBJECT

  DemoStandin standin_;

  // The "days" of every GET of the statistics, in order.
  QStringList periodsAsked() {
    QStringList days;
    for (const QJsonValue &request : standin_->requests()) {
      if (request[QStringLiteral("method")].toString() == u"GET" &&
          request[QStringLiteral("path")].toString() == statsPath) {
        days << QUrlQuery(request[QStringLiteral("query")].toString())
                    .queryItemValue(QStringLiteral("days"));
      }
    }
    return days;
  }

  // The service's next answers to the statistics.
  bool answerWith(const QJsonObject &body) {
    // The call that makes the service fail also serves for a prepared success: with status 200 it
    // only replaces the body. aFailureSaysError uses the same call with 500.
    return standin_->fail(statsPath, 200, body, QStringLiteral("GET"));
  }

  // Waits for the page and then for the phase the caller names. A load that settles in another
  // phase ends in nullptr once the wait runs out, so callers check the pointer before they use it.
  static ShopStatsScreen *openedStats(const OpenedScreen &opened, AsyncContent::Phase phase) {
    auto *screen = waitForPage<ShopStatsScreen>(*opened);
    return screen && waitUntil([&] { return screen->content()->phase() == phase; }) ? screen
                                                                                    : nullptr;
  }

private slots:
  void init() { QVERIFY(standin_.start()); }
  void cleanup() { standin_.stop(); }

  void theFiguresAndListsReadTheAnswer() {
    // The values sit on the edges of the formatting: 1200000000 cents make "$12.000.000", an
    // average of 99 cents is less than one peso, and the stockouts come once and zero times.
    QVERIFY(answerWith(answer(
        3, 1200000000, 99,
        {top("Gatorade 500ml", 12, 1800000), top("Un nombre de producto muy largo", 1, 100000)},
        {QJsonObject{{"name", "Pelotas"}, {"times_out", 1}},
         QJsonObject{{"name", "Grip"}, {"times_out", 0}}})));
    OpenedScreen opened = openScreen(*standin_, routes::shopStats());
    QVERIFY(opened);
    ShopStatsScreen *screen = openedStats(opened, AsyncContent::Phase::data);
    QVERIFY(screen);
    ShopStatsBlocks *blocks = screen->blocks();
    QCOMPARE(blocks->revenue()->value(), QStringLiteral("$12.000.000"));
    QCOMPARE(blocks->orders()->value(), QStringLiteral("3"));
    // Cents are dropped, not rounded: 99 of them give "$0" and not "$1".
    QCOMPARE(blocks->average()->value(), QStringLiteral("$0"));
    QVERIFY(blocks->topSection()->isVisible());
    const QList<ShopStatsRow *> rows = blocks->topRows();
    QCOMPARE(rows.size(), 2);
    // The lead of a best seller is its place in the list counted from 1, so the row at index 1
    // shows "2".
    QCOMPARE(qobject_cast<QLabel *>(rows.at(1)->lead())->text(), QStringLiteral("2"));
    QCOMPARE(rows.at(0)->name(), QStringLiteral("Gatorade 500ml"));
    QCOMPARE(rows.at(0)->figures(), QStringLiteral("12 u. · $18.000"));
    QCOMPARE(rows.at(1)->figures(), QStringLiteral("1 u. · $1.000"));
    const QList<ShopStatsRow *> stockouts = blocks->stockoutRows();
    QCOMPARE(stockouts.size(), 2);
    QCOMPARE(stockouts.at(0)->figures(), QStringLiteral("se agotó 1 vez"));
    // Only exactly one takes the singular "vez"; zero takes the plural.
    QCOMPARE(stockouts.at(1)->figures(), QStringLiteral("se agotó 0 veces"));
    // A picture of the page for a person to look at: build/…/tests/shop_orders/shop_shots.
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/shop_shots");
    // mkpath() also succeeds when the folder is already there, so a second run passes.
    QVERIFY(QDir().mkpath(shots));
    // The layouts the last answer asked for are done first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QVERIFY(opened.window()->grab().save(shots + QStringLiteral("/stats.png")));
    // The three figures share the width.
    const int width = blocks->revenue()->width();
    QTRY_VERIFY(width > 0);
    QCOMPARE(blocks->average()->width(), width);
  }

  // The page is empty only when both the orders and the best sellers are missing. The two mixed
  // rows have one of them each, and either is enough to show the figures.
  void emptyOnlyWithoutOrdersAndBestSellers_data() {
    QTest::addColumn<int>("orders");
    QTest::addColumn<QJsonArray>("best");
    QTest::addColumn<bool>("empty");
    QTest::newRow("nothing sold") << 0 << QJsonArray{} << true;
    QTest::newRow("orders without best sellers") << 2 << QJsonArray{} << false;
    QTest::newRow("best sellers without orders") << 0 << QJsonArray{top("Agua", 1, 90000)} << false;
  }
  void emptyOnlyWithoutOrdersAndBestSellers() {
    QFETCH(int, orders);
    QFETCH(QJsonArray, best);
    QFETCH(bool, empty);
    // Revenue and average are sent as non-zero in the "nothing sold" row too, so the row also
    // shows that they have no say in whether the page is empty.
    QVERIFY(answerWith(answer(orders, 100000, 50000, best)));
    OpenedScreen opened = openScreen(*standin_, routes::shopStats());
    QVERIFY(opened);
    ShopStatsScreen *screen =
        openedStats(opened, empty ? AsyncContent::Phase::empty : AsyncContent::Phase::data);
    QVERIFY(screen);
    if (empty) {
      // The title and the message apart, the message under the title.
      const QLabel *title = screen->content()->emptyTitleLabel();
      const QLabel *message = screen->content()->emptyMessageLabel();
      QVERIFY(title && message);
      QCOMPARE(title->text(), QStringLiteral("Sin ventas en este período"));
      QVERIFY(message->text().startsWith(QStringLiteral("Cuando entren pedidos vas a ver acá")));
      QTRY_VERIFY(message->isVisible());
      // Both points are mapped to the screen because positions of widgets under different parents
      // cannot be compared directly. The message's top must be at or below the title's bottom
      // edge; touching is allowed.
      QVERIFY(message->mapTo(screen, QPoint()).y() >=
              title->mapTo(screen, QPoint(0, title->height())).y());
      const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/shop_shots");
      QVERIFY(QDir().mkpath(shots));
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      QVERIFY(opened.window()->grab().save(shots + QStringLiteral("/stats_empty.png")));
      // The checks that follow read the figures, which belong to the data phase only.
      return;
    }
    QCOMPARE(screen->blocks()->revenue()->value(), QStringLiteral("$1.000"));
    // The best sellers' section is shown only when there are some: orders alone show the figures
    // without it.
    QCOMPARE(screen->blocks()->topSection()->isVisible(), !best.isEmpty());
    QVERIFY(!screen->blocks()->stockoutSection()->isVisible());
  }

  void thePeriodStartsAt30OnEveryVisit() {
    OpenedScreen opened = openScreen(*standin_, routes::shopStats());
    QVERIFY(opened);
    ShopStatsScreen *screen = openedStats(opened, AsyncContent::Phase::data);
    QVERIFY(screen);
    // The whole list is compared, so a second request made while opening would fail here as well
    // as a wrong period.
    QCOMPARE(periodsAsked(), QStringList{"30"});
    QVERIFY(screen->chips().at(1)->isChecked());
    QCOMPARE(screen->chips().at(0)->text(), QStringLiteral("Últimos 7 días"));
    // Chip 0 stands for 7 days and chip 1 for 30. The click must send a new request, which leaves
    // a little later, so the log is polled.
    QTest::mouseClick(screen->chips().at(0), Qt::LeftButton);
    QTRY_COMPARE(periodsAsked(), (QStringList{"30", "7"}));
    QCOMPARE(screen->period(), 7);
    QVERIFY(opened.go(routes::shop()));
    QVERIFY(opened.go(routes::shopStats()));
    // The page is looked up again after coming back, since the pointer from the first visit may no
    // longer be valid.
    screen = openedStats(opened, AsyncContent::Phase::data);
    QVERIFY(screen);
    QCOMPARE(screen->period(), 30);
    QVERIFY(screen->chips().at(1)->isChecked());
    // The third entry shows that a new visit asks the service again instead of reusing the first
    // answer for 30 days.
    QTRY_COMPARE(periodsAsked(), (QStringList{"30", "7", "30"}));
  }

  void aFailureSaysError() {
    QVERIFY(standin_->fail(statsPath, 500, QJsonObject{{"detail", "Sin datos"}},
                           QStringLiteral("GET")));
    OpenedScreen opened = openScreen(*standin_, routes::shopStats());
    QVERIFY(opened);
    ShopStatsScreen *screen = openedStats(opened, AsyncContent::Phase::error);
    QVERIFY(screen);
    QVERIFY(screen->content()->errorReasonLabel());
    // The reason shown is the "detail" text of the service's error body, not a general message.
    QCOMPARE(screen->content()->errorReasonLabel()->text(), QStringLiteral("Sin datos"));
  }
};

QTEST_MAIN(TestShopStats)
#include "test_shop_stats.moc"
