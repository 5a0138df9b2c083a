/*
 * Tests the control paths under /__standin, through which a test scripts the server: failures,
 * dropped connections, delays, expired tokens, direct sign-in and the log of received requests.
 * The usual course is to post a rule, send an ordinary request that the rule matches, check the
 * altered answer, and then clear the rules or use them up to see normal service return. Rules live
 * in the server that the fixture started, and each test starts its own, so they do not leak
 * between tests. Where a token is needed, it is fetched before the rule or the clearing of the log
 * that it could disturb.
 */
#include "demo_data.h"
#include "support/standin_fixture.h"
#include "support/test_waits.h"

#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>

namespace {

// The path is inserted last, so it wins over a "path" that might be among the fields.
QJsonObject rule(const QString &path, const QJsonObject &fields = {}) {
  QJsonObject result = fields;
  result.insert("path", path);
  return result;
}

} // namespace

// The data functions carry the name of their test plus _data, which is how Qt Test pairs them.
class TestStandinHooks : public QObject {
  Q_OBJECT

private slots:
  void failAnswersTheScriptedStatus_data();
  void failAnswersTheScriptedStatus();
  void failRuleCountsItsUses();
  void failRuleLetsTheSkippedRequestsThrough();
  void droppedConnectionGivesNoAnswer();
  void delayedAnswerComesAfterLaterRequests();
  void expiringTokensGivesUnauthorizedUntilRefresh();
  void requestLogHoldsRequestsAsSent();
  void controlRequestsAreRefusedWhenMalformed_data();
  void controlRequestsAreRefusedWhenMalformed();
  void signInControlIssuesTokensForAnyAccount();
};

// An empty body column means that the answer's body is not compared, as in the rows where the rule
// must not apply. Each requestPath has to answer a plain GET with 200, because the test asks for
// it again once the rules are cleared.
void TestStandinHooks::failAnswersTheScriptedStatus_data() {
  QTest::addColumn<QJsonObject>("failRule");
  QTest::addColumn<QString>("requestMethod");
  QTest::addColumn<QString>("requestPath");
  QTest::addColumn<int>("status");
  QTest::addColumn<QByteArray>("body");

  QTest::newRow("status alone gives a detail")
      << rule("/api/auth/me", {{"status", 503}}) << "GET"
      << "/api/auth/me" << 503 << QByteArray(R"({"detail":"Falla provocada por la prueba"})");
  QTest::newRow("scripted object body")
      << rule("/api/auth/me", {{"status", 409}, {"body", QJsonObject{{"detail", "Ocupado"}}}})
      << "GET"
      << "/api/auth/me" << 409 << QByteArray(R"({"detail":"Ocupado"})");
  // A string body is sent as it stands, without JSON quotes; an object body, as in the row above,
  // is sent as compact JSON.
  QTest::newRow("scripted text body")
      << rule("/api/auth/me", {{"status", 502}, {"body", "Bad gateway"}}) << "GET"
      << "/api/auth/me" << 502 << QByteArray("Bad gateway");
  // The trailing star makes the rule match paths that merely begin this way. The other rows give
  // the path in full.
  QTest::newRow("prefix rule") << rule("/api/clubs/*", {{"status", 500}}) << "GET"
                               << "/api/clubs/club-demo/courts" << 500
                               << QByteArray(R"({"detail":"Falla provocada por la prueba"})");
  // A rule with a method leaves other methods alone: this one is for POST, so the GET still
  // succeeds.
  QTest::newRow("other method is untouched")
      << rule("/api/auth/me", {{"status", 500}, {"method", "POST"}}) << "GET"
      << "/api/auth/me" << 200 << QByteArray();
  // The rule's path is longer than the requested one, so sharing a beginning is not enough to
  // match.
  QTest::newRow("other path is untouched")
      << rule("/api/auth/me/club-roles", {{"status", 500}}) << "GET"
      << "/api/auth/me" << 200 << QByteArray();
  QTest::newRow("health can fail too")
      << rule("/health", {{"status", 500}}) << "GET"
      << "/health" << 500 << QByteArray(R"({"detail":"Falla provocada por la prueba"})");
}

void TestStandinHooks::failAnswersTheScriptedStatus() {
  QFETCH(QJsonObject, failRule);
  QFETCH(QString, requestMethod);
  QFETCH(QString, requestPath);
  QFETCH(int, status);
  QFETCH(QByteArray, body);
  StandinFixture fixture;
  // Signed in before the rule is set, so that no rule can touch the sign-in itself.
  const QString token = fixture.demoToken();
  QCOMPARE(fixture.client.sendJson("POST", "/__standin/fail", failRule).status, 204);

  // The token is sent in every row, so a 200 is possible wherever the rule does not apply.
  const StandinReply reply = fixture.client.send(requestMethod.toLatin1(), requestPath, {},
                                                 {{"Authorization", "Bearer " + token.toUtf8()}});

  QCOMPARE(reply.status, status);
  if (!body.isEmpty())
    QCOMPARE(reply.body, body);
  // Clearing must bring back normal service, which also proves that the failure came from the rule
  // and not from the path.
  QCOMPARE(fixture.client.send("DELETE", "/__standin/rules").status, 204);
  QCOMPARE(fixture.client.get(requestPath, token).status, 200);
}

// With times set to 2, the first two logins fail and the third succeeds. The fixture's login gives
// an empty object when it is refused, which is what the checks look at.
void TestStandinHooks::failRuleCountsItsUses() {
  StandinFixture fixture;
  QCOMPARE(fixture.client
               .sendJson("POST", "/__standin/fail",
                         rule("/api/auth/club-login", {{"status", 500}, {"times", 2}}))
               .status,
           204);

  QVERIFY(fixture.login(demo::demoClubName, demo::demoClubPassword).isEmpty());
  QVERIFY(fixture.login(demo::demoClubName, demo::demoClubPassword).isEmpty());
  QVERIFY(!fixture.login(demo::demoClubName, demo::demoClubPassword).isEmpty());
}

// With skip 2 and times 1, logins 1 and 2 pass, login 3 fails and login 4 passes again, so the
// skipped requests do not count as uses.
void TestStandinHooks::failRuleLetsTheSkippedRequestsThrough() {
  StandinFixture fixture;
  QCOMPARE(fixture.client
               .sendJson("POST", "/__standin/fail",
                         rule("/api/auth/club-login", {{"status", 500}, {"times", 1}, {"skip", 2}}))
               .status,
           204);

  QVERIFY(!fixture.login(demo::demoClubName, demo::demoClubPassword).isEmpty());
  QVERIFY(!fixture.login(demo::demoClubName, demo::demoClubPassword).isEmpty());
  QVERIFY(fixture.login(demo::demoClubName, demo::demoClubPassword).isEmpty());
  QVERIFY(!fixture.login(demo::demoClubName, demo::demoClubPassword).isEmpty());
  // A negative skip is refused with 422.
  QCOMPARE(fixture.client
               .sendJson("POST", "/__standin/fail",
                         rule("/api/auth/club-login", {{"status", 500}, {"skip", -1}}))
               .status,
           422);
}

// A drop rule needs no status, as nothing is answered at all.
void TestStandinHooks::droppedConnectionGivesNoAnswer() {
  StandinFixture fixture;
  QCOMPARE(
      fixture.client.sendJson("POST", "/__standin/fail", rule("/health", {{"drop", true}})).status,
      204);

  const StandinReply dropped = fixture.client.get("/health");

  // Status 0 stands for no HTTP answer. The error must be something other than a timeout, so the
  // connection has to be closed and not just left hanging.
  QCOMPARE(dropped.status, 0);
  QVERIFY(dropped.error != QNetworkReply::NoError);
  QVERIFY(dropped.error != QNetworkReply::TimeoutError);
  // Cleared first, so that the rule cannot drop the next request for /health as well.
  fixture.client.send("DELETE", "/__standin/rules");
  QCOMPARE(fixture.client.get("/health").status, 200);
}

void TestStandinHooks::delayedAnswerComesAfterLaterRequests() {
  StandinFixture fixture;
  const QString token = fixture.demoToken();
  QCOMPARE(fixture.client.sendJson("POST", "/__standin/delay", rule("/api/auth/me", {{"ms", 2000}}))
               .status,
           204);
  // A network manager of its own, because this request has to stay open while the fixture's client
  // sends others and gets their answers.
  QNetworkAccessManager network;
  QNetworkRequest request(QUrl(fixture.server->baseUrl() + "/api/auth/me"));
  request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
  // Declared after the manager, so the reply is destroyed before it.
  std::unique_ptr<QNetworkReply> delayed(network.get(request));
  // Set up before the event loop runs again, so the signal cannot be missed.
  QSignalSpy finished(delayed.get(), &QNetworkReply::finished);

  // Requests sent after the delayed one are answered while it still waits.
  QCOMPARE(fixture.client.get("/health").status, 200);
  // This path only begins like the delayed one. The rule has no star, so it must be answered
  // without the delay.
  QCOMPARE(fixture.client.get("/api/auth/me/club-roles", token).status, 200);
  // Holds as long as the two requests above take less than the 2000 ms of the rule; a shorter
  // delay would make this check depend on the machine's speed.
  QVERIFY(!delayed->isFinished());

  // The wait ends as soon as the signal arrives and gives false if it does not come in time.
  // Afterwards the delayed request must have its normal 200, so the rule changes when the answer
  // comes but not what it is.
  QVERIFY(finished.wait(scaledWait(10000)));
  QCOMPARE(delayed->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
}

void TestStandinHooks::expiringTokensGivesUnauthorizedUntilRefresh() {
  StandinFixture fixture;
  // Keeps the whole login answer, because the refresh token is needed later beside the access
  // token.
  const QJsonObject token = fixture.login(demo::demoClubName, demo::demoClubPassword);
  const QString access = token.value("access_token").toString();
  // Shows that the token works first; without this, the 401 below could have another cause.
  QCOMPARE(fixture.client.get("/api/clubs/club-demo", access).status, 200);

  QCOMPARE(fixture.client.send("POST", "/__standin/expire-tokens").status, 204);

  // The same token must now be refused on different kinds of path, the club's and the account's
  // own.
  QCOMPARE(fixture.client.get("/api/clubs/club-demo", access).status, 401);
  QCOMPARE(fixture.client.get("/api/auth/me", access).status, 401);
  // Expiring hits the access token but not the refresh token, which must still yield a new access
  // token that works.
  const QJsonObject renewed =
      fixture.client
          .sendJson("POST", "/api/auth/refresh",
                    QJsonObject{{"refresh_token", token.value("refresh_token")}})
          .object();
  QCOMPARE(fixture.client.get("/api/clubs/club-demo", renewed["access_token"].toString()).status,
           200);
}

void TestStandinHooks::requestLogHoldsRequestsAsSent() {
  StandinFixture fixture;
  const QString token = fixture.demoToken();
  // Empties the log after signing in, so the entries checked below start at index 0 with the
  // report.
  QCOMPARE(fixture.client.send("DELETE", "/__standin/requests").status, 204);
  // Written by hand and not built from a QJsonObject, so that it can be compared byte for byte
  // with the logged text.
  const QByteArray body("{\"message\":\"hola\",\"source\":\"club\"}");

  fixture.client.send(
      "POST", "/api/support/report-problem?x=1&plus=%2B", body,
      {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + token.toUtf8()}});
  // The length is passed because the first byte is NUL and would otherwise end the data at once.
  fixture.client.send("POST", "/api/clubs/club-demo/logo/upload", QByteArray("\x00\xff", 2),
                      {{"Content-Type", "application/octet-stream"},
                       {"Authorization", "Bearer " + token.toUtf8()}});

  // Entries come in the order the requests arrived: the report first, then the upload.
  const QJsonArray log = fixture.client.get("/__standin/requests").json().toArray();
  QCOMPARE(log.size(), 2); // control requests are not logged
  const QJsonObject report = log.at(0).toObject();
  QCOMPARE(report.value("method").toString(), QStringLiteral("POST"));
  QCOMPARE(report.value("path").toString(), QStringLiteral("/api/support/report-problem"));
  // The query is kept as sent: decoding would have turned %2B into a plus sign. The path is logged
  // without it.
  QCOMPARE(report.value("query").toString(), QStringLiteral("x=1&plus=%2B"));
  QCOMPARE(report.value("body").toString().toUtf8(), body);
  // Header names are stored in lower case, so they must be looked up that way although they were
  // sent capitalised.
  const QJsonObject headers = report.value("headers").toObject();
  QCOMPARE(headers.value("authorization").toString(), "Bearer " + token);
  QCOMPARE(headers.value("content-type").toString(), QStringLiteral("application/json"));
  // The byte 0xff can never occur in UTF-8 text, so this body has to come back through base64 to
  // stay intact.
  QCOMPARE(QByteArray::fromBase64(log.at(1)["body_base64"].toString().toLatin1()),
           QByteArray("\x00\xff", 2));

  fixture.client.send("DELETE", "/__standin/requests");
  QVERIFY(fixture.client.get("/__standin/requests").json().toArray().isEmpty());
}

// Bad fields and unreadable JSON both give 422, while an unknown control or an unknown account
// gives 404.
void TestStandinHooks::controlRequestsAreRefusedWhenMalformed_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QByteArray>("body");
  QTest::addColumn<int>("status");

  QTest::newRow("fail without path") << "/__standin/fail" << QByteArray("{\"status\":500}") << 422;
  QTest::newRow("fail with status out of range")
      << "/__standin/fail" << QByteArray("{\"path\":\"/health\",\"status\":42}") << 422;
  QTest::newRow("delay without ms")
      << "/__standin/delay" << QByteArray("{\"path\":\"/health\"}") << 422;
  QTest::newRow("delay with negative ms")
      << "/__standin/delay" << QByteArray("{\"path\":\"/health\",\"ms\":-1}") << 422;
  // Zero uses would make a rule that never applies, so it is refused and not stored.
  QTest::newRow("times zero") << "/__standin/fail"
                              << QByteArray("{\"path\":\"/health\",\"times\":0}") << 422;
  QTest::newRow("malformed JSON") << "/__standin/fail" << QByteArray("{nope") << 422;
  QTest::newRow("unknown control") << "/__standin/explode" << QByteArray("{}") << 404;
  QTest::newRow("sign-in of unknown account")
      << "/__standin/sign-in" << QByteArray("{\"email\":\"nadie@x.com\"}") << 404;
}

void TestStandinHooks::controlRequestsAreRefusedWhenMalformed() {
  QFETCH(QString, path);
  QFETCH(QByteArray, body);
  QFETCH(int, status);
  StandinFixture fixture;

  const StandinReply reply =
      fixture.client.send("POST", path, body, {{"Content-Type", "application/json"}});

  // The control paths must explain a refusal with a detail too.
  QCOMPARE(reply.status, status);
  QVERIFY(!reply.detail().isEmpty());
  // Several rows aim a rule at /health, so a failure rule that was stored in spite of the refusal
  // would show up here.
  QCOMPARE(fixture.client.get("/health").status, 200);
}

// The control takes just an email and no password, which lets a test act as an account without
// going through the login.
void TestStandinHooks::signInControlIssuesTokensForAnyAccount() {
  StandinFixture fixture;

  const StandinReply reply = fixture.client.sendJson("POST", "/__standin/sign-in",
                                                     QJsonObject{{"email", demo::coachEmail}});

  QCOMPARE(reply.status, 200);
  const QString token = reply.object().value("access_token").toString();
  // Asks the server whose token it is, so a token for some other account would be noticed even
  // though it is valid.
  QCOMPARE(fixture.client.get("/api/auth/me", token).object().value("email").toString(),
           demo::coachEmail);
  // A refresh token must come with it, as it does with an ordinary login.
  QVERIFY(reply.object().value("refresh_token").isString());
}

// Runs without a GUI, but with the event loop that the network replies and the signal spy depend
// on.
QTEST_GUILESS_MAIN(TestStandinHooks)
#include "test_standin_hooks.moc"
