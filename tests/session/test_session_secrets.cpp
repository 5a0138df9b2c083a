/*
 * Checks that secrets echoed by the service are masked in the text shown to the user and in the
 * log. One test restores a session from stored tokens and has a later request fail with one of
 * them in its detail; the other has a sign-in refused with the typed password in the detail. Both
 * search the captured log lines for the secret and compare the shown text exactly. The known
 * secrets are shared by the whole process, so init() empties them before each test.
 */
#include "core/errors/error_message.h"
#include "core/errors/exception_text.h"
#include "core/http/log_redaction.h"
#include "providers/http_client_providers.h"
#include "support/log_capture.h"
#include "support/session_fixture.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QJsonObject>

namespace {

const QString storedAccess = QStringLiteral("acc.restored.51c9e0");
const QString storedRefresh = QStringLiteral("ref.restored.b7d2a4");
const QString echoPath = QStringLiteral("/api/clubs/c-1");

bool anyLineHolds(const LogCapture &log, const QString &secret) {
  for (const QString &line : log.lines()) {
    if (line.contains(secret)) {
      return true;
    }
  }
  return false;
}

// The password is taken by value, so it lives in the coroutine's frame while the sign-in is
// suspended. The controller is a reference and must outlive the task.
QCoro::Task<bool> signInWith(AuthController &auth, QString password) {
  QCoro::Task<> running = auth.loginWithClubCredentials(QStringLiteral("Los Pinos"), password);
  co_await std::move(running);
  co_return true;
}

} // namespace

class TestSessionSecrets : public QObject {
  Q_OBJECT

private slots:
  // Without this, a secret learned in an earlier test or row could be masked even if the session
  // under test had not registered it.
  void init() { LogRedaction::forgetSecrets(); }

  // A session restored at start holds both tokens, though only the access token goes out; a
  // failure that echoes either shows and logs neither.
  void aRestoredSessionsTokensAreMaskedInFailures_data() {
    QTest::addColumn<QString>("echoed");
    QTest::newRow("access token") << storedAccess;
    QTest::newRow("refresh token") << storedRefresh;
  }
  void aRestoredSessionsTokensAreMaskedInFailures() {
    QFETCH(QString, echoed);
    SessionFixture fixture;
    fixture.store(QStringLiteral("club_auth_token"), storedAccess);
    fixture.store(QStringLiteral("club_refresh_token"), storedRefresh);
    // The access token is accepted, so the restore needs no refresh and the refresh token is not
    // sent.
    fixture.goodTokens.insert(storedAccess);
    QVERIFY(fixture.settledSession().isSignedIn());
    fixture.fake.on(QStringLiteral("GET"), echoPath)
        .reply(422,
               QJsonObject{{QStringLiteral("detail"), QStringLiteral("Sesión rara: ") + echoed}});

    LogCapture log;
    const auto client = fixture.container->read(authedHttpClientProvider);
    // Kept beyond the catch block because the same failure is turned into text twice, once for the
    // log and once for the user.
    std::exception_ptr failure;
    try {
      runTask(client->get(QStringLiteral("/clubs/c-1")));
    } catch (...) {
      failure = std::current_exception();
    }
    QVERIFY(failure);
    qDebug().noquote() << "[Action] failed:" << describeException(failure);
    const QString shown = extractErrorMessage(failure);
    QCOMPARE(shown, QStringLiteral("Sesión rara: ***"));
    QVERIFY(!anyLineHolds(log, echoed));
    // A capture that recorded nothing would pass the search above without proving anything.
    QVERIFY(!log.lines().isEmpty());
  }

  // The password being typed, echoed by a refusing service, reaches neither the sign-in form
  // nor the log.
  void aTypedPasswordIsMaskedInTheSignInFailure() {
    const QString password = QStringLiteral("pinos-2024!");
    SessionFixture fixture;
    QVERIFY(!fixture.settledSession().isSignedIn());
    fixture.fake.on(QStringLiteral("POST"), QStringLiteral("/api/auth/club-login"))
        .reply(401, QJsonObject{{QStringLiteral("detail"),
                                 QStringLiteral("La clave ") + password + " no es la del club"}});
    LogCapture log;
    // The task finishes normally although the service refuses; the failure is found in the
    // session's state.
    QVERIFY(runTask(signInWith(fixture.auth(), password)));
    QTRY_VERIFY(fixture.state().hasError());
    // Only the password is replaced; the words around it stay readable.
    QCOMPARE(extractErrorMessage(fixture.state().error()),
             QStringLiteral("La clave *** no es la del club"));
    QVERIFY(!anyLineHolds(log, password));
  }
};

QTEST_MAIN(TestSessionSecrets)
#include "test_session_secrets.moc"
