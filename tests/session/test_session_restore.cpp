/*
 * Checks how a session is rebuilt at start from the tokens in the secure store. The main test is a
 * table: a row fixes what is stored, how the fake service takes the access token and what it
 * answers to a refresh, then names the session, the stored keys and the log lines that must
 * result. The body turns the row into fixture settings before it asks for the settled session,
 * because the restore works on what is in place by then. A separate test covers a store that
 * cannot be read.
 */
#include "support/log_capture.h"
#include "support/session_fixture.h"
#include "support/test_waits.h"

namespace {

const QString storedAccess = QStringLiteral("acc.stored.9f2e41");
const QString storedRefresh = QStringLiteral("ref.stored.4c1b7a");
const QString freshAccess = QStringLiteral("acc.fresh.77b0c3");
const QString freshRefresh = QStringLiteral("ref.fresh.d2065e");
const QString authKey = QStringLiteral("club_auth_token");
const QString refreshKey = QStringLiteral("club_refresh_token");

// Builds an expected entry in the form storedKeys() is compared with, so a row checks the value
// left under a key and not just that the key remains.
QString kept(const QString &key, const QString &value) {
  return key + QLatin1Char('=') + value;
}

} // namespace

class TestSessionRestore : public QObject {
  Q_OBJECT

private slots:
  void restoreBranches_data() {
    // A null variant means the key is not stored at all. That differs from a variant holding an
    // empty string, which is stored and logged as "token=0 chars".
    QTest::addColumn<QVariant>("access");
    QTest::addColumn<QVariant>("refresh");
    // How the service takes the stored access token: "good", a status, "dropped" or
    // "garbled" (roles that do not parse).
    QTest::addColumn<QString>("check");
    // The answer to "/auth/refresh": "tokens", "access-only", a status, or "" (not asked).
    QTest::addColumn<QString>("refreshAnswer");
    // A null variant here means the restore must end signed out.
    QTest::addColumn<QVariant>("sessionToken");
    QTest::addColumn<QStringList>("keysLeft");
    QTest::addColumn<QStringList>("log");

    // The log gives the token's length and not its text: the stored access token has 17
    // characters, so the line reads "token=17 chars".
    const QString tokenLine =
        QStringLiteral("[Auth] build() token=") + QString::number(storedAccess.size()) + " chars";
    const QString valid =
        QStringLiteral("[Auth] build() -> token válido, user=") + SessionFixture::userEmail;
    const QString expired = QStringLiteral("[Auth] build() -> access expirado, intento refresh");
    const QString refreshed =
        QStringLiteral("[Auth] build() -> refresh OK, user=") + SessionFixture::userEmail;
    // Ends after the colon because the log is compared by prefix; the error text that follows is
    // left open.
    const QString refreshFailed = QStringLiteral("[Auth] build() -> refresh falló: ");
    const QVariant none;

    QTest::newRow("nothing stored")
        << none << none << "good"
        << "" << none << QStringList{} << QStringList{"[Auth] build() token=null"};
    QTest::newRow("only a refresh token")
        << none << QVariant(storedRefresh) << "good"
        << "tokens" << QVariant(freshAccess)
        << QStringList{kept(authKey, freshAccess), kept(refreshKey, freshRefresh)}
        << QStringList{"[Auth] build() token=null", refreshed};
    // An empty token is not checked with the service: the log goes straight from "0 chars" to the
    // refresh, with no "expirado" line between.
    QTest::newRow("empty access token counts as none")
        << QVariant(QString()) << QVariant(storedRefresh) << "good"
        << "tokens" << QVariant(freshAccess)
        << QStringList{kept(authKey, freshAccess), kept(refreshKey, freshRefresh)}
        << QStringList{"[Auth] build() token=0 chars", refreshed};
    QTest::newRow("valid access token")
        << QVariant(storedAccess) << QVariant(storedRefresh) << "good"
        << "" << QVariant(storedAccess)
        << QStringList{kept(authKey, storedAccess), kept(refreshKey, storedRefresh)}
        << QStringList{tokenLine, valid};
    QTest::newRow("expired, refreshed")
        << QVariant(storedAccess) << QVariant(storedRefresh) << "401"
        << "tokens" << QVariant(freshAccess)
        << QStringList{kept(authKey, freshAccess), kept(refreshKey, freshRefresh)}
        << QStringList{tokenLine, expired, refreshed};
    // The answer brings no refresh token, so the one already stored must stay beside the new
    // access token.
    QTest::newRow("expired, refreshed without a new refresh token")
        << QVariant(storedAccess) << QVariant(storedRefresh) << "401"
        << "access-only" << QVariant(freshAccess)
        << QStringList{kept(authKey, freshAccess), kept(refreshKey, storedRefresh)}
        << QStringList{tokenLine, expired, refreshed};
    // Once a refresh has been tried and failed, both keys go. The next row shows the same for a
    // 500, so the status of the refusal makes no difference.
    QTest::newRow("expired, refresh refused")
        << QVariant(storedAccess) << QVariant(storedRefresh) << "401"
        << "401" << none << QStringList{} << QStringList{tokenLine, expired, refreshFailed};
    QTest::newRow("expired, refresh fails")
        << QVariant(storedAccess) << QVariant(storedRefresh) << "401"
        << "500" << none << QStringList{} << QStringList{tokenLine, expired, refreshFailed};
    QTest::newRow("expired, no refresh token")
        << QVariant(storedAccess) << none << "401"
        << "" << none << QStringList{} << QStringList{tokenLine, expired};
    // Only a 401 leads to a refresh. Other failures drop the access token but keep the refresh
    // token, and the refresh route is not asked.
    QTest::newRow("rejected with 403 keeps the refresh token")
        << QVariant(storedAccess) << QVariant(storedRefresh) << "403"
        << "" << none << QStringList{kept(refreshKey, storedRefresh)}
        << QStringList{tokenLine, "[Auth] build() -> error no-401: 403"};
    // No status came back, so the log says "null" where the row above says 403.
    QTest::newRow("no connection")
        << QVariant(storedAccess) << QVariant(storedRefresh) << "dropped"
        << "" << none << QStringList{kept(refreshKey, storedRefresh)}
        << QStringList{tokenLine, "[Auth] build() -> error no-401: null"};
    // The service accepts the token here; it is the roles that cannot be read. The outcome for the
    // store is the same as for a rejected token, but the log line differs.
    QTest::newRow("answer that does not parse")
        << QVariant(storedAccess) << QVariant(storedRefresh) << "garbled"
        << "" << none << QStringList{kept(refreshKey, storedRefresh)}
        << QStringList{tokenLine, "[Auth] build() -> token inválido: "};
  }

  void restoreBranches() {
    QFETCH(QVariant, access);
    QFETCH(QVariant, refresh);
    QFETCH(QString, check);
    QFETCH(QString, refreshAnswer);
    QFETCH(QVariant, sessionToken);
    QFETCH(QStringList, keysLeft);
    QFETCH(QStringList, log);

    LogCapture capture;
    SessionFixture fixture;
    if (!access.isNull()) {
      fixture.store(authKey, access.toString());
    }
    if (!refresh.isNull()) {
      fixture.store(refreshKey, refresh.toString());
    }
    if (check == QLatin1String("good") || check == QLatin1String("garbled")) {
      fixture.goodTokens.insert(storedAccess);
    } else {
      // A status of 0 makes the service drop the connection; "401" or "403" becomes that number.
      fixture.rejectStatus = check == QLatin1String("dropped") ? 0 : check.toInt();
    }
    if (check == QLatin1String("garbled")) {
      fixture.roles = QJsonArray{QStringLiteral("not a role")};
    }
    // The refreshed token is good in every row, so a restore that gets past the refresh also
    // passes the check that follows it.
    fixture.goodTokens.insert(freshAccess);
    // When refreshAnswer is empty the route is left without a reply, and the request count at the
    // end shows that it was not called.
    auto &refreshRoute =
        fixture.fake.on(QStringLiteral("POST"), QStringLiteral("/api/auth/refresh"));
    if (refreshAnswer == QLatin1String("tokens")) {
      refreshRoute.reply(200, SessionFixture::tokenJson(freshAccess, freshRefresh));
    } else if (refreshAnswer == QLatin1String("access-only")) {
      refreshRoute.reply(200, SessionFixture::tokenJson(freshAccess, std::nullopt));
    } else if (!refreshAnswer.isEmpty()) {
      refreshRoute.reply(refreshAnswer.toInt(), QJsonObject{});
    }

    const AuthState session = fixture.settledSession();

    QCOMPARE(session.accessToken.has_value(), !sessionToken.isNull());
    if (!sessionToken.isNull()) {
      QCOMPARE(*session.accessToken, sessionToken.toString());
      QVERIFY(session.isSignedIn());
      QCOMPARE(session.user->email, std::optional<QString>(SessionFixture::userEmail));
      // The fixture's service gives one role unless a test changes it.
      QCOMPARE(session.roles.size(), 1);
    } else {
      QVERIFY(!session.user);
      QVERIFY(session.roles.isEmpty());
    }
    // The lists are compared whole, so an extra key fails as well as a missing one.
    QCOMPARE(fixture.storedKeys(), keysLeft);

    const QStringList lines = capture.startingWith(QStringLiteral("[Auth]"));
    // Must come before the loop: a mismatch ends the test here, so lines.at(i) stays in range.
    QCOMPARE(lines.size(), log.size());
    for (qsizetype i = 0; i < log.size(); ++i) {
      QVERIFY2(lines.at(i).startsWith(log.at(i)), qPrintable(lines.at(i)));
    }
    const QStringList secrets{storedAccess, storedRefresh, freshAccess, freshRefresh};
    // Searches every captured line, not just the "[Auth]" ones, for all four tokens, whichever of
    // them the row used.
    for (const QString &line : capture.lines()) {
      for (const QString &secret : secrets) {
        QVERIFY2(!line.contains(secret), qPrintable(line));
      }
    }
    const auto refreshes =
        fixture.requestsTo(QStringLiteral("POST"), QStringLiteral("/api/auth/refresh"));
    // One request at most: a refresh that fails with 500 is not tried again.
    QCOMPARE(refreshes.size(), refreshAnswer.isEmpty() ? 0 : 1);
    if (!refreshes.isEmpty()) {
      // The body holds the stored refresh token and nothing else.
      QCOMPARE(refreshes.first().jsonObject(),
               (QJsonObject{{QStringLiteral("refresh_token"), storedRefresh}}));
    }
  }

  void failingStoreLeavesTheErrorState() {
    SessionFixture fixture;
    fixture.storage->failing = true;
    // The restore fails some time after the state is first read, hence the wait. The failure must
    // show as an error and not pass for a signed-out session, which would have a value.
    QTRY_VERIFY(fixture.state().hasError());
    QVERIFY(!fixture.state().hasValue());
  }
};

QTEST_MAIN(TestSessionRestore)
#include "test_session_restore.moc"
