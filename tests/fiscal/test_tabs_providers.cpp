/*
 * Drives the tab providers against a fake HTTP service and checks both the requests they send and
 * the values derived from the replies. Every test starts with a new container whose secure store
 * and authenticated client are overridden, so requests go to the address of fake_. A test that
 * expects traffic scripts the reply first, then selects a club, then runs the provider's future.
 * Without a club the lists resolve to empty and no request is sent.
 */
#include "core/http/build_http_client.h"
#include "core/platform/clock.h"
#include "providers/http_client_providers.h"
#include "providers/secure_store_provider.h"
#include "providers/selected_club_provider.h"
#include "providers/tabs_providers.h"
#include "support/fake_service.h"
#include "support/in_memory_secure_storage.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QJsonArray>
#include <QTimeZone>

#include <memory>

namespace {

// An empty userId leaves the "user_id" key out altogether instead of sending an empty string; that
// is how a walk-in tab is represented here.
QJsonObject summary(const QString &id, const QString &userId) {
  QJsonObject json{{"id", id}, {"opened_at", "2025-03-05T18:00:00Z"}, {"status", "open"}};
  if (!userId.isEmpty()) {
    json.insert("user_id", userId);
  }
  return json;
}

} // namespace

class TestTabsProviders : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeService> fake_;
  // Declared after fake_, so it is also destroyed before it; its HTTP client points at the address
  // of fake_.
  std::unique_ptr<ProviderContainer> container_;

  void select(const QString &clubId) {
    runTask(container_->notifier(selectedClubIdProvider).select(clubId));
  }

private slots:
  void init() {
    fake_ = std::make_unique<FakeService>();
    // Captured by value below, because the override may build the client after init() has returned
    // and its locals are gone.
    const QString address = fake_->baseUrl();
    container_ = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
        secureStoreProvider.overrideWithValue(
            std::make_shared<SecureStore>(std::make_shared<InMemorySecureStorage>())),
        authedHttpClientProvider.overrideWith(
            [address](Ref &) { return buildHttpClient(address, QStringLiteral("tok")); }),
    });
  }
  void cleanup() {
    container_.reset();
    fake_.reset();
  }

  void withoutClubTheListsAreEmptyAndNothingIsAsked() {
    QVERIFY(runTask(container_->future(openTabsProvider)).isEmpty());
    QVERIFY(runTask(container_->future(settledTodayTabsProvider)).isEmpty());
    QVERIFY(container_->read(openTabsByUserProvider).isEmpty());
    QVERIFY(fake_->requests().isEmpty());
  }

  // The later of two open tabs of one user wins; walk-ins have no user and are left out.
  void openTabsByTheirUser() {
    fake_->on("GET", "/clubs/c1/tabs")
        .reply(200, QJsonArray{summary("t1", "u1"), summary("t2", ""), summary("t3", "u1"),
                               summary("t4", "u2")});
    select("c1");
    const ProviderSubscription watch =
        container_->listen(openTabsByUserProvider, [](const QHash<QString, TabSummaryOut> &) {});
    QVERIFY(container_->read(openTabsByUserProvider).isEmpty()); // still loading
    // The plain list keeps all four tabs, including the walk-in t2 and both tabs of u1; only the
    // map by user drops t2 and merges t1 with t3.
    QCOMPARE(runTask(container_->future(openTabsProvider)).size(), 4);
    const QHash<QString, TabSummaryOut> byUser = container_->read(openTabsByUserProvider);
    QCOMPARE(byUser.size(), 2);
    QCOMPARE(byUser.value("u1").id, QStringLiteral("t3"));
    QCOMPARE(byUser.value("u2").id, QStringLiteral("t4"));
    QCOMPARE(fake_->lastRequest().queryItems(),
             (QList<std::pair<QString, QString>>{{"status", "open"}}));
  }

  // Late in the evening in Buenos Aires it is already tomorrow in UTC: "today" is still the
  // local day, from its local midnight.
  void settledTodayAsksFromLocalMidnight() {
    // 23:30 on 5 March at UTC-3 is 02:30 UTC on 6 March, so a day taken from UTC would start at
    // the wrong midnight.
    const PinnedClock clock(
        QDateTime(QDate(2025, 3, 5), QTime(23, 30), QTimeZone("America/Argentina/Buenos_Aires")));
    fake_->on("GET", "/clubs/c1/tabs").reply(200, QJsonArray{});
    select("c1");
    runTask(container_->future(settledTodayTabsProvider));
    // Local midnight of 5 March, 00:00 at UTC-3, is sent as the UTC instant 03:00.
    QCOMPARE(fake_->lastRequest().queryItems(),
             (QList<std::pair<QString, QString>>{{"status", "settled"},
                                                 {"settled_since", "2025-03-05T03:00:00.000Z"}}));
  }
};

QTEST_GUILESS_MAIN(TestTabsProviders)
#include "test_tabs_providers.moc"
