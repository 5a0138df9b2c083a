/*
 * Checks when the shop's providers ask the service and when they let go of what they hold, with a
 * fake service that records requests and a provider container on top of it. Selecting a club is
 * what lets requests out; without one the providers settle on empty values. A subscription keeps
 * its provider alive, so each test holds the returned handles in local variables for as long as
 * the values are needed. Orders and stats are families: each argument has a provider and a request
 * of its own.
 */
#include "providers/shop_providers.h"
#include "support/fake_service.h"
#include "support/service_container.h"
#include "support/test_waits.h"

#include <memory>

namespace {

using StatsState = AsyncValue<std::optional<StoreStatsOut>>;

QJsonObject stats(int days, int orders) {
  return {{"period_days", days}, {"orders_count", orders}};
}

} // namespace

class TestShopProviders : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeService> fake_;
  // Declared after the service it talks to and reset before it in cleanup(), so no provider
  // outlives its service.
  std::unique_ptr<ProviderContainer> container_;

  // Gives -1 both while nothing has loaded and when the loaded value is empty, a number that the
  // fake's replies never hold.
  int ordersOf(int days) {
    const StatsState state = container_->read(storeStatsProvider(days));
    const std::optional<StoreStatsOut> *value = state.valueOrNull();
    return value && *value ? (*value)->ordersCount : -1;
  }
  // Counts requests for one period by comparing the whole value, as the three periods share one
  // path.
  int statsRequests(int days) {
    int count = 0;
    for (const RecordedRequest &request : fake_->requestsTo("GET", "/clubs/c1/store-stats")) {
      count += request.queryValue("days") == QString::number(days) ? 1 : 0;
    }
    return count;
  }

private slots:
  void init() {
    fake_ = std::make_unique<FakeService>();
    container_ = containerOverService(fake_->baseUrl());
  }
  void cleanup() {
    container_.reset();
    fake_.reset();
  }

  void withoutClubNothingIsAsked() {
    auto products = container_->listen(storeProductsProvider, [](const auto &) {});
    auto inventory = container_->listen(storeInventoryProvider, [](const auto &) {});
    auto week = container_->listen(storeStatsProvider(7), [](const auto &) {});
    // The value is read at once, with no wait: without a club there is no answer to wait for.
    QVERIFY(container_->read(storeProductsProvider).valueOrNull()->isEmpty());
    QVERIFY(!container_->read(storeInventoryProvider).valueOrNull()->has_value());
    QVERIFY(!container_->read(storeStatsProvider(7)).valueOrNull()->has_value());
    QVERIFY(fake_->requests().isEmpty());
  }

  // Today, week and month are three values while watched; each goes once unwatched.
  void statsByDaysAreIndependentAndReleased() {
    // The reply is derived from the request, 7 days giving 70 orders, so a value that landed in
    // the wrong provider would show.
    fake_->on("GET", "/clubs/c1/store-stats")
        .respond([](const RecordedRequest &request, FakeAnswer &answer) {
          const int days = request.queryValue("days").toInt();
          answer.reply(200, stats(days, days * 10));
        });
    selectClub(*container_, QStringLiteral("c1"));
    auto today = container_->listen(storeStatsProvider(1), [](const auto &) {});
    auto week = container_->listen(storeStatsProvider(7), [](const auto &) {});
    auto month = container_->listen(storeStatsProvider(30), [](const auto &) {});
    QTRY_VERIFY(ordersOf(1) == 10 && ordersOf(7) == 70 && ordersOf(30) == 300);

    week.cancel();
    // The release does not have to happen inside cancel(), so it is awaited. The other periods
    // must survive it.
    QTRY_VERIFY(!container_->exists(storeStatsProvider(7)));
    QVERIFY(container_->exists(storeStatsProvider(1)));
    QCOMPARE(ordersOf(1), 10);
    QCOMPARE(statsRequests(7), 1);
    // Nothing was kept of the released value, so watching the week again makes a second request
    // while the other periods stay at one.
    auto weekAgain = container_->listen(storeStatsProvider(7), [](const auto &) {});
    QTRY_COMPARE(statsRequests(7), 2);
    QTRY_COMPARE(ordersOf(7), 70);
    QCOMPARE(statsRequests(1), 1);
    QCOMPARE(statsRequests(30), 1);
  }

  void ordersByStatus() {
    fake_->on("GET", "/clubs/c1/store-orders").reply(200, QJsonArray{});
    selectClub(*container_, QStringLiteral("c1"));
    auto all = container_->listen(storeOrdersProvider(std::nullopt), [](const auto &) {});
    auto ready = container_->listen(storeOrdersProvider(QString("ready")), [](const auto &) {});
    QTRY_COMPARE(fake_->requestsTo("GET", "/clubs/c1/store-orders").size(), 2);
    QStringList queries;
    for (const RecordedRequest &request : fake_->requestsTo("GET", "/clubs/c1/store-orders")) {
      queries.append(request.rawQuery);
    }
    // The two requests may arrive in either order, so the queries are sorted before comparing. No
    // status sends no query at all, and the empty string sorts first.
    queries.sort();
    QCOMPARE(queries, (QStringList{"", "status=ready"}));
  }
};

QTEST_GUILESS_MAIN(TestShopProviders)
#include "test_shop_providers.moc"
