/*
 * Checks how the signed-in HTTP client renews an expired access token, against a fake server.
 * startExpiredSession() signs in with a token the server then stops accepting, so the next request
 * meets a 401 and the client asks the refresh route for new tokens. That route answers as
 * refreshAnswer_ and holdRefresh_ say, read when the request arrives, so a test sets them before
 * it sends anything. The tests then compare the recorded requests, the stored tokens and the
 * session state. They cover a successful repeat, failures left alone, queued failures and sessions
 * that end.
 */
#include "core/http/auth_refresh_interceptor.h"
#include "providers/http_client_providers.h"
#include "providers/selected_club_provider.h"
#include "support/log_capture.h"
#include "support/session_fixture.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

const QString oldAccess = QStringLiteral("acc.old.e4d1");
const QString firstRefresh = QStringLiteral("ref.first.93aa");
const QString authKey = QStringLiteral("club_auth_token");
const QString refreshKey = QStringLiteral("club_refresh_token");
// The key the interceptor leaves in a repeated request's extras. Tests look for it in a failure to
// tell the repeat from the first attempt.
const QString marker = QString::fromLatin1(AuthRefreshInterceptor::retriedMarker);

// Appends the name when the task ends, whether with an answer or an exception, so order shows just
// who finished first. The task and the name are taken by value and live in the coroutine; the list
// is a pointer and must outlive it.
QCoro::Task<> recordEnd(QCoro::Task<HttpResponse> task, QStringList *order, QString name) {
  try {
    co_await std::move(task);
  } catch (...) {
  }
  order->append(name);
}

} // namespace

class TestAuthRefresh : public QObject {
  Q_OBJECT

  std::unique_ptr<SessionFixture> fixture_;
  // Read once in startExpiredSession(), so it remains the old session's client even after a
  // refresh, when the container hands out another.
  std::shared_ptr<HttpClient> client_;
  // What the refresh route answers: "tokens", "access-only", "empty-refresh", "garbled" (no
  // access token), or a status (0 drops the connection).
  QString refreshAnswer_;
  // Keeps the refresh answer back until fake.release(), which lets a test act while the refresh is
  // under way.
  bool holdRefresh_ = false;
  // Counts the token answers given, not the refresh requests: "garbled" and status answers return
  // before it goes up. The number is part of the tokens, so "acc.issued.2" can only come from the
  // second such answer.
  int issued_ = 0;

  static QString issuedAccess(int n) { return QStringLiteral("acc.issued.%1").arg(n); }
  static QString issuedRefresh(int n) { return QStringLiteral("ref.issued.%1").arg(n); }

  // Signed in with a token that has just expired, a selected club, and the signed-in client
  // of that session.
  void startExpiredSession() {
    fixture_ = std::make_unique<SessionFixture>();
    fixture_->store(authKey, oldAccess);
    fixture_->store(refreshKey, firstRefresh);
    // The old token counts as good until the session has settled and the club is selected. It is
    // withdrawn after that, so the first request of the test is the one that finds it expired.
    fixture_->goodTokens.insert(oldAccess);
    QVERIFY(fixture_->settledSession().isSignedIn());
    runTask(fixture_->container->notifier(selectedClubIdProvider).select(QStringLiteral("c-1")));
    fixture_->goodTokens.remove(oldAccess);
    client_ = fixture_->container->read(authedHttpClientProvider);

    for (const char *path : {"/api/clubs/c-1/courts", "/api/a", "/api/b", "/api/c"}) {
      fixture_->fake.on(QStringLiteral("GET"), QLatin1String(path))
          .respond([this](const RecordedRequest &request, FakeAnswer &answer) {
            // The token is looked up when the request arrives, so the same route refuses the first
            // attempt and serves the repeat. The 200 answer names the token it was served to,
            // which tells a test which one got through.
            const QString token = SessionFixture::bearerOf(request);
            if (fixture_->goodTokens.contains(token)) {
              answer.reply(200, QJsonObject{{QStringLiteral("served"), token}});
            } else {
              answer.reply(401, QJsonObject{{QStringLiteral("detail"), QStringLiteral("expired")}});
            }
          });
    }
    fixture_->fake.on(QStringLiteral("POST"), QStringLiteral("/api/auth/refresh"))
        .respond([this](const RecordedRequest &, FakeAnswer &answer) {
          // Done before the answer is chosen, so a failure is held back just like new tokens.
          if (holdRefresh_) {
            answer.hold();
          }
          // A 200 without an access token: the request succeeds but its body cannot be used,
          // unlike the status answers below.
          if (refreshAnswer_ == QLatin1String("garbled")) {
            answer.reply(200,
                         QJsonObject{{QStringLiteral("token_type"), QStringLiteral("bearer")}});
            return;
          }
          bool isStatus = false;
          // Text such as "tokens" is no number and leaves isStatus false, so it goes on to the
          // token answer. "500" answers with that status, and "0" drops the connection.
          const int status = refreshAnswer_.toInt(&isStatus);
          if (isStatus) {
            status == 0 ? answer.drop() : answer.reply(status, QJsonObject{});
            return;
          }
          ++issued_;
          // Without this the repeat would be refused like the first attempt.
          fixture_->goodTokens.insert(issuedAccess(issued_));
          // A refresh token that is missing and one that is empty are separate cases, so the
          // optional is either reset or set to an empty string.
          std::optional<QString> refresh = issuedRefresh(issued_);
          if (refreshAnswer_ == QLatin1String("access-only")) {
            refresh.reset();
          } else if (refreshAnswer_ == QLatin1String("empty-refresh")) {
            refresh = QString();
          }
          answer.reply(200, SessionFixture::tokenJson(issuedAccess(issued_), refresh));
        });
  }

  QList<RecordedRequest> refreshes() const {
    return fixture_->requestsTo(QStringLiteral("POST"), QStringLiteral("/api/auth/refresh"));
  }
  // Gives "absent" for a key that is not stored, so a failed comparison shows a missing token
  // apart from an empty one.
  QString stored(const QString &key) const {
    return fixture_->storage->values.value(key, QStringLiteral("absent"));
  }
  std::optional<QString> sessionToken() const {
    return fixture_->state().requireValue().accessToken;
  }

private slots:
  void init() {
    refreshAnswer_ = QStringLiteral("tokens");
    holdRefresh_ = false;
    issued_ = 0;
  }
  void cleanup() {
    // The client goes before the fixture that holds its container and the fake server.
    client_.reset();
    fixture_.reset();
  }

  void refreshesOnceAndRepeatsWithTheNewToken_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("refreshAfter");
    QTest::newRow("new refresh token") << "tokens" << issuedRefresh(1);
    // Here and in the next row the server gives no usable refresh token, and the one already
    // stored has to stay, or the session could not be renewed again.
    QTest::newRow("no refresh token") << "access-only" << firstRefresh;
    QTest::newRow("empty refresh token") << "empty-refresh" << firstRefresh;
  }
  void refreshesOnceAndRepeatsWithTheNewToken() {
    QFETCH(QString, answer);
    QFETCH(QString, refreshAfter);
    refreshAnswer_ = answer;
    startExpiredSession();

    const HttpResponse served = runTask(client_->get(QStringLiteral("/clubs/c-1/courts")));
    // The caller awaited one get() and receives the answer to the repeat, without seeing the 401
    // in between.
    QCOMPARE(served.object().value(QStringLiteral("served")).toString(), issuedAccess(1));

    QCOMPARE(refreshes().size(), 1);
    QCOMPARE(refreshes().first().jsonObject(),
             (QJsonObject{{QStringLiteral("refresh_token"), firstRefresh}}));
    // The refresh is identified by the refresh token in its body; the expired access token must
    // not travel with it.
    QVERIFY(!refreshes().first().hasHeader(QStringLiteral("Authorization")));
    const auto sent =
        fixture_->requestsTo(QStringLiteral("GET"), QStringLiteral("/api/clubs/c-1/courts"));
    QCOMPARE(sent.size(), 2);
    QCOMPARE(SessionFixture::bearerOf(sent.at(0)), oldAccess);
    QCOMPARE(SessionFixture::bearerOf(sent.at(1)), issuedAccess(1));
    // The mark of a repeat is for the client's own use and must not reach the server as a header.
    for (const auto &[name, value] : sent.at(1).headers) {
      QVERIFY2(!name.contains(QStringLiteral("retried"), Qt::CaseInsensitive), qPrintable(name));
    }

    QCOMPARE(stored(authKey), issuedAccess(1));
    QCOMPARE(stored(refreshKey), refreshAfter);
    QCOMPARE(sessionToken(), std::optional<QString>(issuedAccess(1)));

    // Later requests go on a new client that carries the new token from the start.
    const auto renewed = fixture_->container->read(authedHttpClientProvider);
    QVERIFY(renewed != client_);
    // With the earlier requests cleared, a count of one shows that the new client needed neither a
    // refresh nor a repeat.
    fixture_->fake.clearRequests();
    runTask(renewed->get(QStringLiteral("/clubs/c-1/courts")));
    QCOMPARE(fixture_->fake.requests().size(), 1);
    QCOMPARE(SessionFixture::bearerOf(fixture_->fake.lastRequest()), issuedAccess(1));
  }

  void aRepeatAnswered401ReachesTheCallerAtOnce() {
    startExpiredSession();
    fixture_->fake.on(QStringLiteral("GET"), QStringLiteral("/api/always-401"))
        .reply(401, QJsonObject{{QStringLiteral("detail"), QStringLiteral("no")}});

    // The refresh succeeds here, but this route refuses the new token too. The second 401 has to
    // go to the caller; another refresh could go round without end.
    const auto failure = failureOf<RequestFailure>(client_->get(QStringLiteral("/always-401")));
    QCOMPARE(failure.statusCode(), std::optional<int>(401));
    // The marker and the new token show that the failure handed over is that of the repeat, not of
    // the first attempt.
    QVERIFY(failure.request().extras.value(marker).toBool());
    QCOMPARE(failure.request().headers.value(QStringLiteral("Authorization")),
             QStringLiteral("Bearer ") + issuedAccess(1));
    QCOMPARE(refreshes().size(), 1);
    QCOMPARE(client_->failuresWaiting(), std::size_t(0));

    // Nothing of that client is held up behind it.
    fixture_->fake.on(QStringLiteral("GET"), QStringLiteral("/api/boom")).reply(500, QJsonObject{});
    QCOMPARE(failureOf<RequestFailure>(client_->get(QStringLiteral("/boom"))).statusCode(),
             std::optional<int>(500));
    QCOMPARE(refreshes().size(), 1);
  }

  void otherFailuresPassUntouched_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    // A 401 from these paths is an answer about signing in or out itself, so it must not set off a
    // refresh. The rows after the loop are failures other than 401 on an ordinary path.
    for (const char *path :
         {"/auth/club-login", "/auth/refresh", "/auth/login", "/auth/firebase", "/auth/logout"}) {
      QTest::addRow("401 on %s", path) << QString::fromLatin1(path) << 401;
    }
    QTest::newRow("403") << "/clubs/c-1/stats" << 403;
    QTest::newRow("500") << "/clubs/c-1/stats" << 500;
    QTest::newRow("no answer") << "/clubs/c-1/stats" << 0;
  }
  void otherFailuresPassUntouched() {
    QFETCH(QString, path);
    QFETCH(int, status);
    const bool refreshPath = path == QLatin1String("/auth/refresh");
    // This path already has a route from startExpiredSession(), so its status is given through
    // refreshAnswer_ instead of a second route.
    if (refreshPath) {
      refreshAnswer_ = QString::number(status);
    }
    startExpiredSession();
    if (!refreshPath) {
      auto &route = fixture_->fake.on(QStringLiteral("POST"), QStringLiteral("/api") + path);
      status == 0 ? route.drop() : route.reply(status, QJsonObject{{"detail", "tal cual"}});
    }

    const auto failure = failureOf<RequestFailure>(client_->post(path, QJsonObject{}));
    // A dropped connection has no status at all, so 0 in the table is expected as nullopt.
    QCOMPARE(failure.statusCode(), status == 0 ? std::nullopt : std::optional<int>(status));
    QVERIFY(!failure.request().extras.contains(marker));
    QCOMPARE(failure.request().headers.value(QStringLiteral("Authorization")),
             QStringLiteral("Bearer ") + oldAccess);
    // The one request counted for the refresh path is the post made by the test itself; a refresh
    // by the interceptor would make it two.
    QCOMPARE(refreshes().size(), refreshPath ? 1 : 0);
    QCOMPARE(stored(authKey), oldAccess);
    QCOMPARE(stored(refreshKey), firstRefresh);
    QCOMPARE(sessionToken(), std::optional<QString>(oldAccess));
  }

  void failuresTogetherRefreshInTurn() {
    startExpiredSession();
    PendingTask<HttpResponse> a(client_->get(QStringLiteral("/a")));
    PendingTask<HttpResponse> b(client_->get(QStringLiteral("/b")));
    PendingTask<HttpResponse> c(client_->get(QStringLiteral("/c")));
    QTRY_VERIFY(a.isDone() && b.isDone() && c.isDone());

    QSet<QString> served;
    for (const auto *pending : {&a, &b, &c}) {
      served.insert(pending->value().object().value(QStringLiteral("served")).toString());
    }
    // Three different tokens mean that each failed request had a refresh of its own; one shared
    // refresh would leave a single entry in the set.
    QCOMPARE(served, (QSet<QString>{issuedAccess(1), issuedAccess(2), issuedAccess(3)}));

    // Each refresh uses the refresh token stored at that moment and is followed by the
    // repeat of its own request, before the next refresh starts.
    QStringList afterFirstAttempts;
    QSet<QString> repeatedPaths;
    // Keeps the refreshes and the repeats in order of arrival. A path of six characters, such as
    // "/api/a", picks out the three requests of this test, and those still carrying the old token
    // are first attempts and are skipped.
    for (const RecordedRequest &request : fixture_->fake.requests()) {
      if (request.path == QLatin1String("/api/auth/refresh")) {
        afterFirstAttempts
            << QStringLiteral("refresh ") +
                   request.jsonObject().value(QStringLiteral("refresh_token")).toString();
      } else if (request.path.length() == 6 && SessionFixture::bearerOf(request) != oldAccess) {
        afterFirstAttempts << QStringLiteral("repeat ") + SessionFixture::bearerOf(request);
        repeatedPaths.insert(request.path);
      }
    }
    QCOMPARE(afterFirstAttempts,
             (QStringList{"refresh " + firstRefresh, "repeat " + issuedAccess(1),
                          "refresh " + issuedRefresh(1), "repeat " + issuedAccess(2),
                          "refresh " + issuedRefresh(2), "repeat " + issuedAccess(3)}));
    // Compared as a set, because which of the three requests is renewed first is not fixed; only
    // the order of the tokens is.
    QCOMPARE(repeatedPaths, (QSet<QString>{"/api/a", "/api/b", "/api/c"}));
    QCOMPARE(stored(refreshKey), issuedRefresh(3));
    QCOMPARE(sessionToken(), std::optional<QString>(issuedAccess(3)));
  }

  void aFailureDuringARefreshWaitsForIt() {
    // The refresh answer is held back until the other failure has queued behind it.
    holdRefresh_ = true;
    startExpiredSession();
    fixture_->fake.on(QStringLiteral("GET"), QStringLiteral("/api/boom")).reply(500, QJsonObject{});

    QStringList order;
    auto first = recordEnd(client_->get(QStringLiteral("/clubs/c-1/courts")), &order,
                           QStringLiteral("refreshed"));
    // Waits until the refresh has reached the server, so that the 500 below surely falls within
    // it.
    QTRY_COMPARE(refreshes().size(), 1);
    auto second = recordEnd(client_->get(QStringLiteral("/boom")), &order, QStringLiteral("500"));
    // The 500 has come back but is queued behind the refresh, so neither caller has been told
    // anything yet.
    QTRY_COMPARE(client_->failuresWaiting(), std::size_t(1));
    QVERIFY(order.isEmpty());
    fixture_->fake.release();
    QTRY_COMPARE(order.size(), 2);
    QCOMPARE(order, (QStringList{"refreshed", "500"}));
  }

  void aSessionThatCannotBeRenewedEnds_data() {
    QTest::addColumn<QVariant>("refreshToken");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("logged");
    QTest::newRow("refresh answered 500") << QVariant(firstRefresh) << "500" << true;
    QTest::newRow("refresh answer that does not parse")
        << QVariant(firstRefresh) << "garbled" << true;
    QTest::newRow("refresh answered 401") << QVariant(firstRefresh) << "401" << false;
    QTest::newRow("refresh answered 403") << QVariant(firstRefresh) << "403" << false;
    QTest::newRow("no refresh token stored") << QVariant() << "" << false;
    QTest::newRow("empty refresh token stored") << QVariant(QString()) << "" << false;
  }
  void aSessionThatCannotBeRenewedEnds() {
    QFETCH(QVariant, refreshToken);
    QFETCH(QString, answer);
    QFETCH(bool, logged);
    refreshAnswer_ = answer;
    // Set up before the session starts, so the search for tokens at the end covers the lines of
    // the sign-in as well.
    LogCapture capture;
    startExpiredSession();
    // startExpiredSession() always stores firstRefresh, so the storage can be changed only after
    // it.
    if (refreshToken.isNull()) {
      fixture_->storage->values.remove(refreshKey);
    } else {
      fixture_->store(refreshKey, refreshToken.toString());
    }

    const auto failure =
        failureOf<RequestFailure>(client_->get(QStringLiteral("/clubs/c-1/courts")));
    // The caller gets the 401 of its own request, even in the row where the refresh answered 500,
    // and the missing marker shows that nothing was repeated.
    QCOMPARE(failure.statusCode(), std::optional<int>(401));
    QVERIFY(!failure.request().extras.contains(marker));
    QCOMPARE(failure.request().headers.value(QStringLiteral("Authorization")),
             QStringLiteral("Bearer ") + oldAccess);

    // The rows without a usable refresh token have an empty answer: with nothing to send, no
    // refresh request goes out.
    QCOMPARE(refreshes().size(), answer.isEmpty() ? 0 : 1);
    // Both tokens are gone from the store and the selected club is the one key left.
    QCOMPARE(fixture_->storedKeys(), QStringList{QStringLiteral("club_selected_club_id=c-1")});
    QVERIFY(!fixture_->state().requireValue().isSignedIn());
    QCOMPARE(sessionToken(), std::nullopt);
    // The store keeps the club for the next start; in memory nothing of the club is left for
    // the next session to show as its own.
    QCOMPARE(fixture_->container->read(selectedClubIdProvider), std::nullopt);

    QVERIFY(capture.contains(QStringLiteral("[Auth] onAuthLost: limpiando tokens")));
    QCOMPARE(capture.startingWith(QStringLiteral("[AuthRefresh] refresh failed: ")).size(),
             logged ? 1 : 0);
    for (const QString &line : capture.lines()) {
      QVERIFY2(!line.contains(oldAccess) && !line.contains(firstRefresh), qPrintable(line));
    }
  }
  // Requests beyond the connections the client opens wait for one; once the refresh has failed
  // none of them leaves with the old token, and the signed-out client sends nothing at all.
  void nothingLeavesOnceTheRefreshFailed() {
    // The refresh stays open while the other requests pile up, and its 401 is let out only at
    // release().
    holdRefresh_ = true;
    refreshAnswer_ = QStringLiteral("401");
    startExpiredSession();
    fixture_->fake.on(QStringLiteral("GET"), QStringLiteral("/api/slow")).stall();

    PendingTask<HttpResponse> expired(client_->get(QStringLiteral("/clubs/c-1/courts")));
    QTRY_COMPARE(refreshes().size(), 1);
    std::vector<std::unique_ptr<PendingTask<HttpResponse>>> waiting;
    // Thirty is well above the six that reach the server at once, so 24 are still waiting when the
    // refresh fails.
    for (int i = 0; i < 30; ++i) {
      waiting.push_back(
          std::make_unique<PendingTask<HttpResponse>>(client_->get(QStringLiteral("/slow"))));
    }
    // The connections are all taken by stalled answers: the rest wait for one.
    QTRY_COMPARE(fixture_->requestsTo(QStringLiteral("GET"), QStringLiteral("/api/slow")).size(),
                 6);
    fixture_->fake.release();

    QTRY_VERIFY(expired.isDone());
    // Every request has to end, those on a stalled connection as well as those that never got one.
    QTRY_VERIFY(std::all_of(waiting.begin(), waiting.end(),
                            [](const auto &pending) { return pending->isDone(); }));
    QVERIFY(!fixture_->state().requireValue().isSignedIn());
    // Still six: none of the waiting requests took a connection freed by the sign-out. The last of
    // them reports a cancellation, not a network failure.
    QCOMPARE(fixture_->requestsTo(QStringLiteral("GET"), QStringLiteral("/api/slow")).size(), 6);
    QCOMPARE(waiting.back()->failure<RequestFailure>().kind(), RequestFailure::Kind::cancelled);

    const auto signedOut = fixture_->container->read(authedHttpClientProvider);
    // The signed-out client refuses before sending, so the fake server records no request for this
    // path and no further refresh.
    const auto bare = failureOf<RequestFailure>(signedOut->get(QStringLiteral("/a")));
    QCOMPARE(bare.kind(), RequestFailure::Kind::cancelled);
    QCOMPARE(fixture_->requestsTo(QStringLiteral("GET"), QStringLiteral("/api/a")).size(), 0);
    QCOMPARE(refreshes().size(), 1);
  }
};

QTEST_MAIN(TestAuthRefresh)
#include "test_auth_refresh.moc"
