#include "support/standin_process.h"
#include "support/test_waits.h"

#include <QJsonArray>

namespace {

QJsonObject demoLogin(StandinClient &client) {
  return client
      .sendJson("POST", "/api/auth/club-login",
                QJsonObject{{"club_name", "Club Demo"}, {"password", "demo1234"}})
      .object();
}

} // namespace

class TestStandinProcess : public QObject {
  Q_OBJECT

private slots:
  void startsOnAFreePortAndStops();
  void controlsReachTheRunningProcess();
  void tokenLifetimeComesFromTheCommandLine();
  void aPasswordCostBelowOneRoundIsRefused();
  void startFailsWithoutAnExecutable();
};

void TestStandinProcess::startsOnAFreePortAndStops() {
  StandinProcess standin;
  QVERIFY2(standin.start(), qPrintable(standin.errorString()));
  QVERIFY(standin.isRunning());
  QVERIFY(standin.port() != 0);
  QCOMPARE(standin.apiBaseUrl(), standin.rootUrl() + "/api");

  // A second one runs beside it on another port.
  StandinProcess other;
  QVERIFY2(other.start(), qPrintable(other.errorString()));
  QVERIFY(other.port() != standin.port());

  const QString root = standin.rootUrl();
  standin.stop();
  QVERIFY(!standin.isRunning());
  StandinClient client(root);
  QCOMPARE(client.get("/health").status, 0);
  QCOMPARE(other.client().get("/health").status, 200);
}

void TestStandinProcess::controlsReachTheRunningProcess() {
  StandinProcess standin;
  QVERIFY2(standin.start(), qPrintable(standin.errorString()));
  StandinClient &client = standin.client();
  QVERIFY(standin.clearRequests());

  const QJsonObject token = demoLogin(client);
  const QString access = token.value("access_token").toString();
  QVERIFY(!access.isEmpty());
  const QJsonArray log = standin.requests();
  QCOMPARE(log.size(), 1);
  QCOMPARE(log.first()["path"].toString(), QStringLiteral("/api/auth/club-login"));

  QVERIFY(standin.fail("/api/auth/me", 503, QJsonObject{{"detail", "Mantenimiento"}}, "GET", 1));
  const StandinReply failed = client.get("/api/auth/me", access);
  QCOMPARE(failed.status, 503);
  QCOMPARE(failed.detail(), QStringLiteral("Mantenimiento"));
  QCOMPARE(client.get("/api/auth/me", access).status, 200);

  QVERIFY(standin.dropConnection("/api/auth/me/club-roles"));
  QCOMPARE(client.get("/api/auth/me/club-roles", access).status, 0);
  QVERIFY(standin.clearRules());
  QCOMPARE(client.get("/api/auth/me/club-roles", access).status, 200);

  QVERIFY(standin.delay("/api/auth/me", 50, "GET", 1));
  QCOMPARE(client.get("/api/auth/me", access).status, 200);

  QVERIFY(standin.expireAccessTokens());
  QCOMPARE(client.get("/api/auth/me", access).status, 401);

  const std::optional<QJsonObject> coach = standin.signIn("profe@clubdemo.com.ar");
  QVERIFY(coach.has_value());
  const QJsonArray roles =
      client.get("/api/auth/me/club-roles", coach->value("access_token").toString())
          .json()
          .toArray();
  QCOMPARE(roles.size(), 1);
  QCOMPARE(roles.first()["role"].toString(), QStringLiteral("coach"));
  QVERIFY(!standin.signIn("nadie@example.com").has_value());
}

void TestStandinProcess::tokenLifetimeComesFromTheCommandLine() {
  StandinProcess standin;
  QVERIFY2(standin.start({"--token-lifetime", "0"}), qPrintable(standin.errorString()));

  const QJsonObject token = demoLogin(standin.client());

  QCOMPARE(standin.client().get("/api/auth/me", token["access_token"].toString()).status, 401);
}

void TestStandinProcess::aPasswordCostBelowOneRoundIsRefused() {
  StandinProcess standin;

  QVERIFY(!standin.start({"--password-rounds", "0"}));
  QVERIFY(!standin.isRunning());
}

void TestStandinProcess::startFailsWithoutAnExecutable() {
  StandinProcess standin(QStringLiteral("/nonexistent/club-standin"));

  QVERIFY(!standin.start({}, 3000));
  QVERIFY(!standin.isRunning());
  QVERIFY(!standin.errorString().isEmpty());
}

QTEST_GUILESS_MAIN(TestStandinProcess)
#include "test_standin_process.moc"
