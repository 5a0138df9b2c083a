#include "support/standin_process.h"
#include "support/test_waits.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTextStream>

#include <csignal>
#include <cstdlib>

#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#include <sys/wait.h>
#endif

namespace {

// Set in the child process of aCrashedTestLeavesNoStandinRunning, which runs CrashingRun.
const QString crashingRunVariable = QStringLiteral("STANDIN_PROCESS_CRASHING_RUN");

// The reply's status is not checked here, so a refused login reaches the caller as an object
// without an access_token.
QJsonObject demoLogin(StandinClient &client) {
  return client
      .sendJson("POST", "/api/auth/club-login",
                QJsonObject{{"club_name", "Club Demo"}, {"password", "demo1234"}})
      .object();
}

} // namespace

// The slots share no members: each makes the processes it needs, so one can run alone or after a
// failed one.
class TestStandinProcess : public QObject {
  Q_OBJECT

private slots:
  void startsOnAFreePortAndStops();
  void controlsReachTheRunningProcess();
  void tokenLifetimeComesFromTheCommandLine();
  void aPasswordCostBelowOneRoundIsRefused();
  void startFailsWithoutAnExecutable();
  void aCrashedTestLeavesNoStandinRunning();
};

// A test that crashes with a stand-in running, as one with a fault would: it never stops it.
class CrashingRun : public QObject {
  Q_OBJECT

private slots:
  void crashesWithAStandinRunning() {
    auto *standin = new StandinProcess();
    QVERIFY2(standin->start(), qPrintable(standin->errorString()));
    // The parent test matches this line, so the wording and the order, port then process id, must
    // stay in step with its regular expression. It has to be flushed here because abort() need not
    // flush open streams.
    QTextStream(stdout) << "stand-in " << standin->port() << ' ' << standin->processId()
                        << Qt::endl;
    // Ends the process by a signal, which the parent sees as QProcess::CrashExit; returning would
    // give a normal exit.
    std::abort();
  }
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

  // Read while the process is up, because the check after stop() needs the address it had.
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
  // Empties the log so that the size of 1 below counts the login alone, whatever was requested
  // during start().
  QVERIFY(standin.clearRequests());

  const QJsonObject token = demoLogin(client);
  const QString access = token.value("access_token").toString();
  QVERIFY(!access.isEmpty());
  const QJsonArray log = standin.requests();
  QCOMPARE(log.size(), 1);
  QCOMPARE(log.first()["path"].toString(), QStringLiteral("/api/auth/club-login"));

  // The rule covers GET and is good for one request: the first call gets the 503 with its detail,
  // the second gets the real answer.
  QVERIFY(standin.fail("/api/auth/me", 503, QJsonObject{{"detail", "Mantenimiento"}}, "GET", 1));
  const StandinReply failed = client.get("/api/auth/me", access);
  QCOMPARE(failed.status, 503);
  QCOMPARE(failed.detail(), QStringLiteral("Mantenimiento"));
  QCOMPARE(client.get("/api/auth/me", access).status, 200);

  // No count is given here, so the rules are cleared before the path is expected to answer again.
  QVERIFY(standin.dropConnection("/api/auth/me/club-roles"));
  QCOMPARE(client.get("/api/auth/me/club-roles", access).status, 0);
  QVERIFY(standin.clearRules());
  QCOMPARE(client.get("/api/auth/me/club-roles", access).status, 200);

  // Shows that a delayed request still succeeds; the time it takes is not measured.
  QVERIFY(standin.delay("/api/auth/me", 50, "GET", 1));
  QCOMPARE(client.get("/api/auth/me", access).status, 200);

  // Ends the token in access as well, so the role check below signs in for a new one.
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
  // With a lifetime of 0 the login still hands out a token, but the first request that uses it is
  // answered 401.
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
  // The path goes in through the constructor. A failed start must leave a text in errorString(),
  // since the other tests print it when start() returns false.
  StandinProcess standin(QStringLiteral("/nonexistent/club-standin"));

  QVERIFY(!standin.start({}, 3000));
  QVERIFY(!standin.isRunning());
  QVERIFY(!standin.errorString().isEmpty());
}

// The crash ends the run at once, and its stand-in with it: ctest is not kept waiting on a
// stand-in that holds the test's output, and none is left behind.
void TestStandinProcess::aCrashedTestLeavesNoStandinRunning() {
#ifndef Q_OS_LINUX
  QSKIP("The stand-in ends with its test on Linux only");
#else
  // The orphaned stand-in comes to this process, which can then tell how it ended and reap it.
  QVERIFY(::prctl(PR_SET_CHILD_SUBREAPER, 1) == 0);
  // A failed QVERIFY or QCOMPARE returns from the test, so a guard resets the attribute on those
  // paths too.
  const auto stopReaping = qScopeGuard([] { ::prctl(PR_SET_CHILD_SUBREAPER, 0); });
  QProcess run;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Makes the child run CrashingRun. Without it the child would run TestStandinProcess again.
  environment.insert(crashingRunVariable, QStringLiteral("1"));
  run.setProcessEnvironment(environment);
  run.setProcessChannelMode(QProcess::MergedChannels);
  // The same test of this program, as it was started.
  run.start(QCoreApplication::applicationFilePath(), {runningTestName()});
  QVERIFY2(run.waitForStarted(), qPrintable(run.errorString()));
  QByteArray output;
  const QRegularExpression started(QStringLiteral("stand-in (\\d+) (\\d+)"));
  QRegularExpressionMatch match;
  QVERIFY2(waitUntil(
               [&] {
                 output += run.readAll();
                 match = started.match(QString::fromUtf8(output));
                 return match.hasMatch() || run.state() == QProcess::NotRunning;
               },
               20000),
           output.constData());
  QVERIFY2(match.hasMatch(), output.constData());
  const QString root = QStringLiteral("http://127.0.0.1:") + match.captured(1);
  const qint64 standinId = match.captured(2).toLongLong();

  // The outcomes are stored in ended and gone and checked further down, so that the clean-up runs
  // before a failed check can leave the test.
  const bool ended = waitUntil([&] { return run.state() == QProcess::NotRunning; }, 5000);
  int status = 0;
  const auto reaped = [&] { return ::waitpid(pid_t(standinId), &status, WNOHANG) > 0; };
  const bool gone = waitUntil(reaped, 5000);
  if (!gone) {
    // Not left for the next run to find.
    ::kill(pid_t(standinId), SIGKILL);
    (void)waitUntil(reaped, 5000);
  }
  if (!ended) {
    run.kill();
    run.waitForFinished();
  }
  output += run.readAll();
  QVERIFY2(ended, output.constData());
  // A failed check inside CrashingRun would end in a normal exit, so this shows that the abort was
  // reached.
  QCOMPARE(run.exitStatus(), QProcess::CrashExit);
  QVERIFY2(gone, "the stand-in outlived the test that started it");
  QVERIFY(WIFSIGNALED(status));
  QCOMPARE(StandinClient(root).get(QStringLiteral("/health")).status, 0);
#endif
}

namespace {

int runStandinProcess(int argc, char *argv[]) {
  // Must exist before either test object runs, since applicationFilePath() depends on it.
  QCoreApplication application(argc, argv);
  if (qEnvironmentVariableIsSet(qPrintable(crashingRunVariable))) {
    CrashingRun run;
    return QTest::qExec(&run, argc, argv);
  }
  TestStandinProcess test;
  return QTest::qExec(&test, argc, argv);
}

} // namespace

QUORVANE_TEST_RUNNER(runStandinProcess)

#include "test_standin_process.moc"
