/*
 * Sends requests through an HttpClient to a fake service and checks what becomes of a failure
 * between the service's answer and the caller. A failure handler is a coroutine that ends in an
 * outcome: resolve with a response, pass the failure on, or pass on another failure in its place.
 * Handlers run one at a time in the order of the failures, while a repeat sent through the
 * handler's context bypasses that queue. Each test gets a fresh service, whose replies are
 * scripted before the request goes out.
 */
#include "core/http/build_http_client.h"
#include "support/fake_service.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QTimer>

#include <memory>

using Kind = RequestFailure::Kind;

class TestFailureHandler : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeService> fake_;

  // The base address ends in /api, so get("/a") arrives at the route scripted as /api/a, while the
  // failure's request keeps the short path /a.
  std::shared_ptr<HttpClient> client(const QString &token = QStringLiteral("old-token")) {
    return buildHttpClient(fake_->url(QStringLiteral("/api")), token);
  }

  // The repeat that a token refresh sends: same request, newer token, marked.
  static HttpRequest repeatOf(const HttpRequest &request) {
    // A full copy carries method, path, query, body and the headers already set; then just the
    // authorization value changes and the marker is added.
    HttpRequest repeat = request;
    repeat.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer new-token"));
    repeat.extras.insert(QStringLiteral("__retried_after_refresh"), true);
    return repeat;
  }

private slots:
  void init() { fake_ = std::make_unique<FakeService>(); }
  void cleanup() { fake_.reset(); }

  void failuresAreHandledOneAtATimeInTheOrderTheyOccur() {
    for (const char *path : {"/api/a", "/api/b", "/api/c"}) {
      fake_->on(QStringLiteral("GET"), QLatin1String(path)).reply(500, QJsonObject{});
    }
    // The timer and the event list are captured by reference, so they are declared before the
    // client that holds the handler and are destroyed after it.
    QTimer release;
    release.setSingleShot(true);
    // Held until the test lets the first failure go by restarting it with no delay.
    release.start(std::chrono::hours(1));
    QStringList events;
    auto http = client();
    http->setFailureHandler(
        [&](const RequestFailure &failure, FailureContext &) -> QCoro::Task<HandlerOutcome> {
          // Taken before the co_await, since the name is needed again once the coroutine resumes.
          const QString path = failure.request().path;
          events << QStringLiteral("start ") + path;
          if (path == QLatin1String("/a")) {
            co_await qCoro(&release).waitForTimeout();
          }
          events << QStringLiteral("end ") + path;
          co_return HandlerOutcome::passOn();
        });

    PendingTask<HttpResponse> first(http->get(QStringLiteral("/a")));
    // The first failure must be inside its handler before the others are sent; otherwise the order
    // in which the three failures occur would not be fixed.
    QTRY_COMPARE(events, QStringList{QStringLiteral("start /a")});
    PendingTask<HttpResponse> second(http->get(QStringLiteral("/b")));
    // The count covers failures queued behind the running handler, not the one being handled: 1
    // after /b, 2 after /c.
    QTRY_COMPARE(http->failuresWaiting(), std::size_t(1));
    PendingTask<HttpResponse> third(http->get(QStringLiteral("/c")));
    QTRY_COMPARE(http->failuresWaiting(), std::size_t(2));
    QCOMPARE(events, QStringList{QStringLiteral("start /a")});

    // Restarting replaces the one-hour wait with zero, so the timer fires on the next turn of the
    // event loop and /a's handler resumes.
    release.start(0);
    QTRY_VERIFY(first.isDone() && second.isDone() && third.isDone());
    // Overlapping handlers would put "start /b" before "end /a".
    QCOMPARE(events,
             (QStringList{"start /a", "end /a", "start /b", "end /b", "start /c", "end /c"}));
    for (const auto *pending : {&first, &second, &third}) {
      QCOMPARE(pending->failure<RequestFailure>().statusCode(), std::optional<int>(500));
    }
    QCOMPARE(http->failuresWaiting(), std::size_t(0));
  }

  void handlerCanResolveWithAnAnswer() {
    fake_->next().reply(503, QJsonObject{});
    auto http = client();
    http->setFailureHandler(
        [](const RequestFailure &, FailureContext &) -> QCoro::Task<HandlerOutcome> {
          // The response is made up by the handler. The caller gets it as an ordinary success,
          // although the service answered 503.
          HttpResponse answer;
          answer.statusCode = 200;
          answer.data = QJsonObject{{QStringLiteral("from"), QStringLiteral("handler")}};
          co_return HandlerOutcome::resolve(answer);
        });
    const HttpResponse answer = runTask(http->get(QStringLiteral("/x")));
    QCOMPARE(answer.object().value(QStringLiteral("from")).toString(), QStringLiteral("handler"));
  }

  void passedOnFailureReachesTheCallerUnchanged() {
    fake_->next().reply(401, QJsonObject{{QStringLiteral("detail"), QStringLiteral("expired")}});
    auto http = client();
    int calls = 0;
    http->setFailureHandler(
        [&calls](const RequestFailure &, FailureContext &) -> QCoro::Task<HandlerOutcome> {
          ++calls;
          co_return HandlerOutcome::passOn();
        });
    const auto failure = failureOf<RequestFailure>(http->get(QStringLiteral("/x")));
    QCOMPARE(calls, 1);
    QCOMPARE(failure.kind(), Kind::badResponse);
    QCOMPARE(failure.response()->object().value(QStringLiteral("detail")).toString(),
             QStringLiteral("expired"));
  }

  void directRepeatKeepsItsHeadersAndAnswersTheCaller() {
    auto &route = fake_->on(QStringLiteral("PATCH"), QStringLiteral("/api/clubs/7"));
    // Replies scripted for the same verb and path are used in turn: 401 for the first request, 200
    // for the repeat.
    route.reply(401, QJsonObject{});
    fake_->on(QStringLiteral("PATCH"), QStringLiteral("/api/clubs/7"))
        .reply(200, QJsonObject{{QStringLiteral("id"), QStringLiteral("7")}});
    auto http = client();
    http->setFailureHandler([](const RequestFailure &failure,
                               FailureContext &context) -> QCoro::Task<HandlerOutcome> {
      // Stops a loop: a repeat that carries the marker is passed on instead of being repeated
      // again.
      if (failure.request().extras.value(QStringLiteral("__retried_after_refresh")).toBool()) {
        co_return HandlerOutcome::passOn();
      }
      co_return HandlerOutcome::resolve(co_await context.sendDirect(repeatOf(failure.request())));
    });
    const QJsonObject body{{QStringLiteral("name"), QStringLiteral("Club")}};
    RequestOptions options;
    options.query = {{QStringLiteral("v"), QStringLiteral("1")}};
    const HttpResponse answer = runTask(http->patch(QStringLiteral("/clubs/7"), body, options));
    QCOMPARE(answer.object().value(QStringLiteral("id")).toString(), QStringLiteral("7"));

    QCOMPARE(fake_->requests().size(), 2);
    const RecordedRequest first = fake_->requests().at(0);
    const RecordedRequest repeat = fake_->requests().at(1);
    QCOMPARE(first.header(QStringLiteral("Authorization")), QStringLiteral("Bearer old-token"));
    // A client's own token normally replaces an Authorization header set by the caller. Seeing the
    // new token here shows that a direct send leaves the headers as handed over.
    QCOMPARE(repeat.header(QStringLiteral("Authorization")), QStringLiteral("Bearer new-token"));
    QCOMPARE(repeat.header(QStringLiteral("Accept")), QStringLiteral("application/json"));
    QCOMPARE(repeat.method, first.method);
    // The target includes the query, so this also checks that v=1 went out again.
    QCOMPARE(repeat.target, first.target);
    QCOMPARE(repeat.jsonObject(), body);
  }

  void failedRepeatReplacesTheFirstFailureWithoutQueueing() {
    fake_->on(QStringLiteral("GET"), QStringLiteral("/api/x")).reply(401, QJsonObject{});
    fake_->on(QStringLiteral("GET"), QStringLiteral("/api/x"))
        .reply(403, QJsonObject{{QStringLiteral("detail"), QStringLiteral("no")}});
    auto http = client();
    int calls = 0;
    http->setFailureHandler([&calls](const RequestFailure &failure,
                                     FailureContext &context) -> QCoro::Task<HandlerOutcome> {
      ++calls;
      // Past the try block this holds a value, because a successful repeat returns from inside it.
      // The copy outlives the caught exception, which ends with the catch block.
      std::optional<RequestFailure> repeatFailure;
      try {
        co_return HandlerOutcome::resolve(co_await context.sendDirect(repeatOf(failure.request())));
      } catch (const RequestFailure &caught) {
        repeatFailure = caught;
      }
      co_return HandlerOutcome::passOn(*repeatFailure);
    });
    // The handler holds the queue while its repeat fails: were the repeat queued behind it,
    // this would never finish.
    const auto failure = failureOf<RequestFailure>(http->get(QStringLiteral("/x")));
    // A count of 2 would mean that the failed repeat had been given to the handler as well.
    QCOMPARE(calls, 1);
    QCOMPARE(failure.statusCode(), std::optional<int>(403));
    // The marker shows that the caller received the repeat's failure, with the repeat's own
    // request, and not the first 401.
    QVERIFY(failure.request().extras.value(QStringLiteral("__retried_after_refresh")).toBool());
  }

  void withoutHandlerFailuresGoStraightToTheCaller() {
    fake_->next().reply(500, QJsonObject{});
    const auto failure = failureOf<RequestFailure>(client()->get(QStringLiteral("/x")));
    QCOMPARE(failure.statusCode(), std::optional<int>(500));
  }

  void successesNeverReachTheHandler() {
    fake_->next().reply(200, QJsonObject{});
    auto http = client();
    int calls = 0;
    http->setFailureHandler(
        [&calls](const RequestFailure &, FailureContext &) -> QCoro::Task<HandlerOutcome> {
          ++calls;
          co_return HandlerOutcome::passOn();
        });
    runTask(http->get(QStringLiteral("/x")));
    QCOMPARE(calls, 0);
  }
};

QTEST_MAIN(TestFailureHandler)
#include "test_failure_handler.moc"
