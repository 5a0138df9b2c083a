#include "core/http/build_http_client.h"
#include "support/fake_service.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <chrono>
#include <memory>
#include <vector>

using namespace std::chrono_literals;
using Kind = RequestFailure::Kind;

// Time-outs are scaled down to a fraction of a second; each peer below stalls for good, so
// none of them can pass by luck.
class TestTimeouts : public QObject {
  Q_OBJECT

  static HttpClient::Options scaled(const QString &baseUrl) {
    HttpClient::Options options;
    options.baseUrl = baseUrl;
    options.connectTimeout = 300ms;
    options.sendTimeout = 300ms;
    options.receiveTimeout = 300ms;
    return options;
  }

private slots:
  void defaultsAreFifteenAndThirtySeconds() {
    const auto client =
        buildHttpClient(QStringLiteral("https://example.invalid/api"), std::nullopt);
    QCOMPARE(client->defaultTimeouts().connect, 15000ms);
    QCOMPARE(client->defaultTimeouts().send, 30000ms);
    QCOMPARE(client->defaultTimeouts().receive, 30000ms);
  }

  void peerThatNeverAcceptsIsAConnectionTimeout() {
    StalledListener listener;
    if (!listener.isReady()) {
      QSKIP("cannot fill a loopback listen queue on this system");
    }
    const auto client = HttpClient::create(scaled(listener.baseUrl()));
    const auto failure = failureOf<RequestFailure>(client->get(QStringLiteral("/health")));
    QCOMPARE(failure.kind(), Kind::connectionTimeout);
    QVERIFY(!failure.response().has_value());
  }

  void peerThatNeverAnswersIsAReceiveTimeout_data() {
    QTest::addColumn<bool>("perRequest");
    QTest::newRow("client time-out") << false;
    QTest::newRow("request's own time-out") << true;
  }
  void peerThatNeverAnswersIsAReceiveTimeout() {
    QFETCH(bool, perRequest);
    FakeService fake;
    fake.next().stall();
    HttpClient::Options options;
    options.baseUrl = fake.baseUrl();
    RequestOptions request;
    if (perRequest) {
      request.timeouts.receive = 300ms;
    } else {
      options = scaled(fake.baseUrl());
    }
    const auto failure = failureOf<RequestFailure>(
        HttpClient::create(options)->get(QStringLiteral("/slow"), request));
    QCOMPARE(failure.kind(), Kind::receiveTimeout);
    QCOMPARE(fake.requests().size(), 1);
  }

  void peerThatNeverReadsIsASendTimeout() {
    FakeService fake;
    fake.setStallReading(true);
    // Far more than loopback socket buffers hold, so the upload has to stop.
    const QByteArray photo(64 * 1024 * 1024, 'p');
    const auto failure = failureOf<RequestFailure>(
        HttpClient::create(scaled(fake.baseUrl()))->uploadBytes(QStringLiteral("/photos"), photo));
    QCOMPARE(failure.kind(), Kind::sendTimeout);
  }

  void requestsQueuedForAConnectionAreNotConnectTimeouts() {
    StalledListener listener;
    if (!listener.isReady()) {
      QSKIP("cannot fill a loopback listen queue on this system");
    }
    FakeService fake;
    fake.on(QStringLiteral("GET"), QStringLiteral("/slow"))
        .reply(200, QJsonObject{{QStringLiteral("ok"), true}})
        .hold();
    HttpClient::Options options = scaled(fake.baseUrl());
    // Generous: a queued request waits under this limit, and must not reach it here.
    options.receiveTimeout = 60000ms;
    const auto client = HttpClient::create(options);
    // More than the six connections QtNetwork opens to one origin.
    constexpr int burst = 9;
    std::vector<std::unique_ptr<PendingTask<HttpResponse>>> calls;
    for (int i = 0; i < burst; ++i) {
      calls.push_back(
          std::make_unique<PendingTask<HttpResponse>>(client->get(QStringLiteral("/slow"))));
    }
    QTRY_COMPARE(fake.heldCount(), 6);

    // A request started after the burst with the same connect limit, to a peer that never
    // accepts: once it has timed out, the queued ones have waited longer than that limit.
    const auto probe = failureOf<RequestFailure>(
        HttpClient::create(scaled(listener.baseUrl()))->get(QStringLiteral("/probe")));
    QCOMPARE(probe.kind(), Kind::connectionTimeout);
    for (const auto &call : calls) {
      QVERIFY(!call->isDone());
    }

    while (fake.requests().size() < burst || fake.heldCount() > 0) {
      QTRY_VERIFY(fake.heldCount() > 0);
      fake.release();
    }
    for (const auto &call : calls) {
      QTRY_VERIFY(call->isDone());
      QCOMPARE(call->value().statusCode, 200);
    }
    QCOMPARE(fake.requests().size(), burst);
  }

  void aQueuedRequestWaitsUnderTheReceiveLimit() {
    auto fake = std::make_unique<FakeService>();
    fake->on(QStringLiteral("GET"), QStringLiteral("/slow")).stall();
    HttpClient::Options options = scaled(fake->baseUrl());
    options.connectTimeout = 60000ms;
    options.receiveTimeout = 60000ms;
    const auto client = HttpClient::create(options);
    std::vector<std::unique_ptr<PendingTask<HttpResponse>>> ahead;
    for (int i = 0; i < 6; ++i) {
      ahead.push_back(
          std::make_unique<PendingTask<HttpResponse>>(client->get(QStringLiteral("/slow"))));
    }
    QVERIFY(fake->waitForRequests(6));
    RequestOptions quick;
    quick.timeouts.receive = 300ms;
    const auto queued =
        failureOf<RequestFailure>(client->get(QStringLiteral("/slow"), std::move(quick)));
    QCOMPARE(queued.kind(), Kind::receiveTimeout);
    QCOMPARE(fake->requests().size(), 6);

    fake.reset();
    for (const auto &call : ahead) {
      QTRY_VERIFY(call->isDone());
    }
  }

  // A slow write after a quick one, on a client whose connect limit is short: the second is
  // held to its own receive limit, not to the connect limit.
  void aSecondWriteIsHeldToItsOwnLimits() {
    FakeService fake;
    fake.next().reply(200, QJsonObject{{QStringLiteral("ok"), true}});
    fake.next().stall();
    HttpClient::Options options = scaled(fake.baseUrl());
    options.sendTimeout = 5000ms;
    options.receiveTimeout = 5000ms;
    const auto client = HttpClient::create(options);
    QCOMPARE(
        runTask(client->uploadBytes(QStringLiteral("/first"), QByteArray(2048, 'a'))).statusCode,
        200);
    RequestOptions slow;
    slow.timeouts.receive = 1500ms;
    const auto failure = failureOf<RequestFailure>(
        client->uploadBytes(QStringLiteral("/second"), QByteArray(512 * 1024, 'b'), slow));
    QCOMPARE(failure.kind(), Kind::receiveTimeout);
  }

  void answerWithinTheLimitSucceeds() {
    FakeService fake;
    fake.next().reply(200, QJsonObject{{QStringLiteral("ok"), true}}).after(20ms);
    HttpClient::Options options = scaled(fake.baseUrl());
    options.receiveTimeout = 5000ms;
    const HttpResponse answer = runTask(HttpClient::create(options)->get(QStringLiteral("/x")));
    QCOMPARE(answer.statusCode, 200);
  }
};

QTEST_MAIN(TestTimeouts)
#include "test_timeouts.moc"
