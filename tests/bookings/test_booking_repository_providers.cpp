/*
 * Drives every repository in its table through the same two-step check against a fake HTTP
 * service. A row packs a provider and one request into a Use, which hides the repository's type.
 * The container's authenticated client is overridden to watch a token the test can set. The test
 * body reads the repository, sends a request, changes the token, then reads and sends again. The
 * fake service records both requests, and their path and headers are compared at the end.
 */
#include "core/http/build_http_client.h"
#include "providers/booking_providers.h"
#include "providers/court_providers.h"
#include "providers/http_client_providers.h"
#include "providers/payment_providers.h"
#include "providers/player_providers.h"
#include "support/fake_service.h"
#include "support/repository_table.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <functional>
#include <memory>

// Each repository is built over the authenticated client and built again with every new one,
// so that a request after a sign-in or a token refresh carries the new token.

namespace {

// The overridden client watches this value, so setting it makes the container drop that client and
// whatever was built from it.
inline const auto testTokenProvider = StateProvider<QString>([](Ref &) { return QString("t1"); });

struct Use {
  // The repository as the container holds it now, as an opaque pointer.
  std::function<const void *(ProviderContainer &)> repository;
  // One request through it.
  std::function<QCoro::Task<>(ProviderContainer &)> request;
};

// The provider is captured by reference and the request by copy, so pass only a provider that
// outlives the returned Use.
template <class P, class Request> Use use(const P &provider, Request request) {
  return {[&provider](ProviderContainer &c) -> const void * { return c.read(provider).get(); },
          [&provider, request](ProviderContainer &c) { return request(*c.read(provider)); }};
}

} // namespace

// Lets a Use travel through the QVariant behind addColumn and QFETCH. The macro specialises a Qt
// template, so it has to stand outside the namespace.
Q_DECLARE_METATYPE(Use)

class TestBookingRepositoryProviders : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeService> fake_;
  std::unique_ptr<ProviderContainer> container_;

private slots:
  void init() {
    fake_ = std::make_unique<FakeService>();
    // Copied into the override below, so building a client later does not reach back into fake_.
    const QString address = fake_->baseUrl();
    container_ = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
        authedHttpClientProvider.overrideWith(
            [address](Ref &ref) { return buildHttpClient(address, ref.watch(testTokenProvider)); }),
    });
  }
  void cleanup() {
    // The container goes first, while the service its clients point to still exists.
    container_.reset();
    fake_.reset();
  }

  void newClientNewRepository_data() {
    QTest::addColumn<Use>("use");
    QTest::addColumn<QString>("path");
    QTest::newRow("courts") << use(courtsRepositoryProvider, [](const CourtsRepository &r) {
      return discardAnswer(r.deleteCourt("c1", "k1"));
    }) << "/clubs/c1/courts/k1";
    QTest::newRow("schedule") << use(scheduleRepositoryProvider, [](const ScheduleRepository &r) {
      return discardAnswer(r.getSchedule("c1"));
    }) << "/clubs/c1/schedule";
    QTest::newRow("pricing") << use(pricingRepositoryProvider, [](const PricingRepository &r) {
      return discardAnswer(r.deleteRule("c1", "r1"));
    }) << "/clubs/c1/pricing-rules/r1";
    QTest::newRow("closures") << use(closuresRepositoryProvider, [](const ClosuresRepository &r) {
      return discardAnswer(r.deleteClosure("c1", "x1"));
    }) << "/clubs/c1/closures/x1";
    QTest::newRow("bookings") << use(bookingsRepositoryProvider, [](const BookingsRepository &r) {
      return discardAnswer(r.cancelFixedSlot("c1", "f1"));
    }) << "/clubs/c1/fixed-slots/f1/cancel";
    QTest::newRow("players") << use(playersRepositoryProvider, [](const PlayersRepository &r) {
      return discardAnswer(r.deletePlayerNote("c1", "u1", "n1"));
    }) << "/clubs/c1/players/u1/notes/n1";
    QTest::newRow("payments") << use(paymentsRepositoryProvider, [](const PaymentsRepository &r) {
      return discardAnswer(r.listPayments("c1"));
    }) << "/clubs/c1/payments";
    QTest::newRow("notifications")
        << use(notificationsRepositoryProvider,
               [](const NotificationsRepository &r) { return discardAnswer(r.markRead({"n1"})); })
        << "/users/me/notifications/read";
  }
  void newClientNewRepository() {
    QFETCH(Use, use);
    QFETCH(QString, path);
    // One reply for each of the two requests below, queued before either is sent.
    fake_->next().reply(200, QByteArray("[]"), "application/json");
    fake_->next().reply(200, QByteArray("[]"), "application/json");

    const void *first = use.repository(*container_);
    // A second read gives the same object, so the difference found further down comes from the
    // token and not from reading again.
    QCOMPARE(use.repository(*container_), first);
    runTask(use.request(*container_));

    // Must come after the first request has finished, because that one has to leave with t1.
    container_->notifier(testTokenProvider).set("t2");
    QVERIFY(use.repository(*container_) != first);
    runTask(use.request(*container_));

    // Exactly one request per call. The path is compared on the first, the header on both.
    QCOMPARE(fake_->requests().size(), 2);
    QCOMPARE(fake_->requests().at(0).path, path);
    QCOMPARE(fake_->requests().at(0).header("Authorization"), QStringLiteral("Bearer t1"));
    QCOMPARE(fake_->requests().at(1).header("Authorization"), QStringLiteral("Bearer t2"));
  }
};

QTEST_GUILESS_MAIN(TestBookingRepositoryProviders)
#include "test_booking_repository_providers.moc"
