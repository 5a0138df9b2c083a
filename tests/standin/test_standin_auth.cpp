/*
 * Sends requests to the service under test and checks its accounts side: signing a club in, using
 * and refreshing tokens, registering a club, and who may read which club. A test first gets tokens
 * from a login or registration reply, then passes the access token to a protected path to see that
 * it works there. The test functions share no state: each builds its own StandinFixture, so an
 * account or token made in one row cannot affect the next. Functions ending in _data only fill the
 * table of rows that the function of the same name fetches.
 */
#include "demo_data.h"
#include "support/standin_fixture.h"
#include "support/test_waits.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Gives raw bytes rather than an object, so that the login table can hold bodies that are no JSON
// object, such as a list or nothing at all, in the same column.
QByteArray jsonBytes(const QJsonObject &object) {
  return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Needs both the suffix and the parse: a time ending in "+00:00" fails although it is the same
// instant, and "25:00Z" passes the suffix test but is no valid time. A null, a number or an absent
// key fails at isString().
bool isUtcTime(const QJsonValue &value) {
  return value.isString() && value.toString().endsWith(QLatin1Char('Z')) &&
         QDateTime::fromString(value.toString(), Qt::ISODateWithMs).isValid();
}

} // namespace

// Qt Test finds the slots by name and pairs x_data() with x(), so both must be renamed together.
// There are no members because nothing may carry over between tests.
class TestStandinAuth : public QObject {
  Q_OBJECT

private slots:
  void clubLogin_data();
  void clubLogin();
  void protectedPathsRefuseBadTokens_data();
  void protectedPathsRefuseBadTokens();
  void meAndRolesHaveTheirShapes();
  void refreshRotatesTheRefreshToken();
  void accessTokensExpireAfterTheirLifetime();
  void registerSignsTheNewClubIn();
  void registerRefusesBadInput_data();
  void registerRefusesBadInput();
  void clubPathsNeedARoleInThatClub_data();
  void clubPathsNeedARoleInThatClub();
  void resendVerificationAnswersForASignedInAccount();
};

// The detail column is compared only for refusals; rows that expect 200 leave it empty. Refusals
// come in two kinds: 401 when a well-formed body does not match an account, 422 when the body
// itself has the wrong shape.
void TestStandinAuth::clubLogin_data() {
  QTest::addColumn<QByteArray>("body");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("detail");

  const auto body = [](const QString &name, const QString &password) {
    return jsonBytes({{QStringLiteral("club_name"), name}, {QStringLiteral("password"), password}});
  };
  // Shared by the wrong-password rows and the unknown-club row, so that the answer does not tell
  // whether a club of that name exists.
  const QString wrong = QStringLiteral("Nombre de club o contraseña incorrectos");
  QTest::newRow("exact name") << body(QStringLiteral("Club Demo"), QStringLiteral("demo1234"))
                              << 200 << QString();
  // Club names are matched without outer blanks and without regard to case, so "  club DEMO "
  // finds "Club Demo". The password gets no such treatment, as the row with a leading blank shows.
  QTest::newRow("name in other case, with blanks")
      << body(QStringLiteral("  club DEMO "), QStringLiteral("demo1234")) << 200 << QString();
  QTest::newRow("club that has not finished onboarding")
      << body(QStringLiteral("Club Nuevo"), QStringLiteral("nuevo1234")) << 200 << QString();
  QTest::newRow("wrong password") << body(QStringLiteral("Club Demo"), QStringLiteral("demo12345"))
                                  << 401 << wrong;
  QTest::newRow("password is not trimmed")
      << body(QStringLiteral("Club Demo"), QStringLiteral(" demo1234")) << 401 << wrong;
  QTest::newRow("another club's password")
      << body(QStringLiteral("Club Demo"), QStringLiteral("nuevo1234")) << 401 << wrong;
  QTest::newRow("unknown club, same answer")
      << body(QStringLiteral("Club Fantasma"), QStringLiteral("demo1234")) << 401 << wrong;
  QTest::newRow("missing password")
      << jsonBytes({{QStringLiteral("club_name"), QStringLiteral("Club Demo")}}) << 422
      << QStringLiteral("Falta el campo \"password\"");
  QTest::newRow("name is a number")
      << jsonBytes(
             {{QStringLiteral("club_name"), 7}, {QStringLiteral("password"), QStringLiteral("x")}})
      << 422 << QStringLiteral("El campo \"club_name\" debe ser un texto");
  // Three blanks count as an empty field and give 422. They must not get as far as the account
  // lookup, which would answer 401.
  QTest::newRow("blank name") << body(QStringLiteral("   "), QStringLiteral("demo1234")) << 422
                              << QStringLiteral("El campo \"club_name\" no puede estar vacío");
  QTest::newRow("list instead of object")
      << QByteArray("[1,2]") << 422 << QStringLiteral("El cuerpo debe ser un objeto JSON");
  // An absent body gets the same answer as a valid JSON list: in both cases there is no object to
  // read fields from.
  QTest::newRow("no body") << QByteArray() << 422
                           << QStringLiteral("El cuerpo debe ser un objeto JSON");
}

void TestStandinAuth::clubLogin() {
  QFETCH(QByteArray, body);
  QFETCH(int, status);
  QFETCH(QString, detail);
  StandinFixture fixture;

  const StandinReply reply = fixture.client.send("POST", QStringLiteral("/api/auth/club-login"),
                                                 body, {{"Content-Type", "application/json"}});

  QCOMPARE(reply.status, status);
  // A refusal carries no tokens, so its row ends after the message check; the token checks below
  // hold for 200 only.
  if (status != 200) {
    QCOMPARE(reply.detail(), detail);
    return;
  }
  const QJsonObject token = reply.object();
  QVERIFY(!token.value(QStringLiteral("access_token")).toString().isEmpty());
  QVERIFY(!token.value(QStringLiteral("refresh_token")).toString().isEmpty());
  QCOMPARE(token.value(QStringLiteral("token_type")).toString(), QStringLiteral("bearer"));
  QVERIFY(token.value(QStringLiteral("club_id")).isString());
  // A non-empty token proves little by itself. Using it on a protected path shows that the service
  // also accepts what it has just issued.
  const StandinReply me =
      fixture.client.get(QStringLiteral("/api/auth/me"), token.value("access_token").toString());
  QCOMPARE(me.status, 200);
}

// Crosses nine paths with four headers into 36 rows. The row name joins method, path and label, so
// a failure shows which combination broke. A new protected path needs just one more entry in the
// first list.
void TestStandinAuth::protectedPathsRefuseBadTokens_data() {
  QTest::addColumn<QByteArray>("method");
  QTest::addColumn<QString>("path");
  QTest::addColumn<QByteArray>("authorization");

  const QList<QPair<QByteArray, QString>> paths{
      {"GET", QStringLiteral("/api/auth/me")},
      {"GET", QStringLiteral("/api/auth/me/club-roles")},
      {"POST", QStringLiteral("/api/auth/resend-verification")},
      {"GET", QStringLiteral("/api/clubs/club-demo")},
      {"GET", QStringLiteral("/api/clubs/club-demo/policy")},
      {"GET", QStringLiteral("/api/clubs/club-demo/courts")},
      {"POST", QStringLiteral("/api/clubs")},
      {"POST", QStringLiteral("/api/support/report-problem")},
      {"GET", QStringLiteral("/api/players")}};
  // The empty byte array stands for sending no Authorization header at all, while "Bearer " is
  // sent as it is, with nothing after the scheme. These are separate cases for the service, so
  // both are listed.
  const QList<QPair<const char *, QByteArray>> tokens{{"no header", QByteArray()},
                                                      {"unknown token", "Bearer not-a-token"},
                                                      {"empty bearer", "Bearer "},
                                                      {"other scheme", "Basic YWRtaW46YWRtaW4="}};
  for (const auto &[method, path] : paths) {
    for (const auto &[label, header] : tokens)
      QTest::addRow("%s %s, %s", method.constData(), qPrintable(path), label)
          << method << path << header;
  }
}

void TestStandinAuth::protectedPathsRefuseBadTokens() {
  QFETCH(QByteArray, method);
  QFETCH(QString, path);
  QFETCH(QByteArray, authorization);
  StandinFixture fixture;
  QList<QPair<QByteArray, QByteArray>> headers{{"Content-Type", "application/json"}};
  if (!authorization.isEmpty())
    headers.append({"Authorization", authorization});

  // The same "{}" body goes to the POST paths, though registration-like calls would need fields.
  // Expecting 401 therefore also fixes the order of checks: the token is judged before the body,
  // or a 422 could come first.
  const StandinReply reply = fixture.client.send(method, path, "{}", headers);

  QCOMPARE(reply.status, 401);
  QVERIFY(!reply.detail().isEmpty());
}

void TestStandinAuth::meAndRolesHaveTheirShapes() {
  StandinFixture fixture;
  const QString token = fixture.demoToken();

  const QJsonObject me = fixture.client.get(QStringLiteral("/api/auth/me"), token).object();
  QCOMPARE(me.value("id").toString(), QStringLiteral("user-demo-admin"));
  QCOMPARE(me.value("email").toString(), demo::demoAdminEmail);
  QCOMPARE(me.value("email_verified"), QJsonValue(true));
  QVERIFY(isUtcTime(me.value("created_at")));

  const QJsonArray roles =
      fixture.client.get(QStringLiteral("/api/auth/me/club-roles"), token).json().toArray();
  // QCOMPARE leaves the function when it fails, so first() below is not reached with an empty
  // array. Keep the size check ahead of it.
  QCOMPARE(roles.size(), 1);
  const QJsonObject role = roles.first().toObject();
  QCOMPARE(role.value("user_id").toString(), QStringLiteral("user-demo-admin"));
  QCOMPARE(role.value("club_id").toString(), demo::demoClubId);
  QCOMPARE(role.value("role").toString(), QStringLiteral("admin_club"));
  QVERIFY(isUtcTime(role.value("created_at")));

  // A second account with another role shows that the answer depends on the token's owner and is
  // not one fixed list.
  const QJsonArray coachRoles =
      fixture.client
          .get(QStringLiteral("/api/auth/me/club-roles"), fixture.tokenFor(demo::coachEmail))
          .json()
          .toArray();
  QCOMPARE(coachRoles.size(), 1);
  QCOMPARE(coachRoles.first()["role"].toString(), QStringLiteral("coach"));
}

void TestStandinAuth::refreshRotatesTheRefreshToken() {
  StandinFixture fixture;
  const QJsonObject first = fixture.login(demo::demoClubName, demo::demoClubPassword);
  // Takes a QJsonValue, not a string, so that the last check can send the number 42 through the
  // same call.
  const auto refresh = [&](const QJsonValue &refreshToken) {
    return fixture.client.sendJson("POST", QStringLiteral("/api/auth/refresh"),
                                   QJsonObject{{QStringLiteral("refresh_token"), refreshToken}});
  };

  const StandinReply second = refresh(first.value("refresh_token"));
  QCOMPARE(second.status, 200);
  const QJsonObject rotated = second.object();
  // Both tokens must change on a refresh, while the club they belong to stays the same.
  QVERIFY(rotated.value("access_token") != first.value("access_token"));
  QVERIFY(rotated.value("refresh_token") != first.value("refresh_token"));
  QCOMPARE(rotated.value("club_id"), first.value("club_id"));
  QCOMPARE(fixture.client.get("/api/auth/me", rotated.value("access_token").toString()).status,
           200);

  // A refresh token works once. The first one was spent above, so sending it again gives 401, and
  // the next check shows that this misuse does not invalidate the token that replaced it.
  const StandinReply reused = refresh(first.value("refresh_token"));
  QCOMPARE(reused.status, 401);
  QVERIFY(!reused.detail().isEmpty());
  QCOMPARE(refresh(rotated.value("refresh_token")).status, 200);
  QCOMPARE(refresh(QStringLiteral("invented")).status, 401);
  // A number is a malformed field and gives 422, whereas an invented string is well formed but
  // unknown and gives 401.
  QCOMPARE(refresh(42).status, 422);
}

void TestStandinAuth::accessTokensExpireAfterTheirLifetime() {
  StandinOptions options;
  // With a lifetime of zero seconds the token has expired by the time it is first used, so the
  // test needs no waiting. The options must be filled in before the fixture is built from them.
  options.accessLifetimeSeconds = 0;
  StandinFixture fixture(options);
  const QJsonObject token = fixture.login(demo::demoClubName, demo::demoClubPassword);

  const StandinReply me = fixture.client.get("/api/auth/me", token["access_token"].toString());
  QCOMPARE(me.status, 401);
  // The refresh call carries no access token, so an expired one does not stand in its way. A
  // client can thus recover from the 401 above without the password.
  const StandinReply refreshed = fixture.client.sendJson(
      "POST", "/api/auth/refresh", QJsonObject{{"refresh_token", token.value("refresh_token")}});
  QCOMPARE(refreshed.status, 200);
}

void TestStandinAuth::registerSignsTheNewClubIn() {
  StandinFixture fixture;
  // No token is sent, since the caller has no account yet. The reply must already hold an access
  // token, which the reads below use without a separate login.
  const StandinReply reply =
      fixture.client.sendJson("POST", "/api/clubs/register",
                              QJsonObject{{"owner_email", "duena@clubsur.com.ar"},
                                          {"password", "segura 123"},
                                          {"club_name", "Club Sur"},
                                          {"city", "Mar del Plata"}});
  QCOMPARE(reply.status, 201);
  const QString token = reply.object().value("access_token").toString();
  const QString clubId = reply.object().value("club_id").toString();
  QVERIFY(!token.isEmpty());
  QVERIFY(!clubId.isEmpty());

  const QJsonObject me = fixture.client.get("/api/auth/me", token).object();
  QCOMPARE(me.value("email").toString(), QStringLiteral("duena@clubsur.com.ar"));
  // Compared as a JSON value on purpose: an absent key is undefined and fails here, while toBool()
  // would turn it into false and let it pass.
  QCOMPARE(me.value("email_verified"), QJsonValue(false));
  const QJsonArray roles = fixture.client.get("/api/auth/me/club-roles", token).json().toArray();
  QCOMPARE(roles.size(), 1);
  QCOMPARE(roles.first()["club_id"].toString(), clubId);
  QCOMPARE(roles.first()["role"].toString(), QStringLiteral("admin_club"));
  const QJsonObject club = fixture.client.get("/api/clubs/" + clubId, token).object();
  QCOMPARE(club.value("name").toString(), QStringLiteral("Club Sur"));
  QCOMPARE(club.value("city").toString(), QStringLiteral("Mar del Plata"));
  QCOMPARE(club.value("onboarding_completed"), QJsonValue(false));
  // The request names no time zone, so this is the value the service fills in by itself.
  QCOMPARE(club.value("timezone").toString(), QStringLiteral("America/Argentina/Buenos_Aires"));

  // The password signs the club in afterwards, exactly as typed.
  QVERIFY(!fixture.login("Club Sur", "segura 123").isEmpty());
  // Without its inner blank it is a different password. The refused login shows up as an empty
  // object, which is what this check relies on.
  QVERIFY(fixture.login("Club Sur", "segura123").isEmpty());
}

void TestStandinAuth::registerRefusesBadInput_data() {
  QTest::addColumn<QJsonObject>("body");
  QTest::addColumn<int>("status");

  const QJsonObject valid{{"owner_email", "nueva@club.com"},
                          {"password", "12345678"},
                          {"club_name", "Club Otro"},
                          {"city", "Rosario"}};
  // Each of the four fields is left out, blanked and given a boolean in turn, which makes twelve
  // rows. Every row starts from a fresh copy of the valid body, so exactly one field is wrong and
  // the 422 can only be due to that field.
  for (const char *key : {"owner_email", "password", "club_name", "city"}) {
    QJsonObject missing = valid;
    missing.remove(QString::fromLatin1(key));
    QTest::addRow("without %s", key) << missing << 422;
    QJsonObject blank = valid;
    blank.insert(QString::fromLatin1(key), QStringLiteral(" "));
    QTest::addRow("blank %s", key) << blank << 422;
    QJsonObject wrongType = valid;
    wrongType.insert(QString::fromLatin1(key), true);
    QTest::addRow("%s not a text", key) << wrongType << 422;
  }
  // From here on the bodies are well formed and clash only with what is already stored, hence 409
  // and not 422. The leading blank and the lower case must not make " club demo" a new name.
  QJsonObject takenName = valid;
  takenName.insert("club_name", " club demo");
  QTest::newRow("club name taken, other case") << takenName << 409;
  QJsonObject takenEmail = valid;
  takenEmail.insert("owner_email", "ADMIN@clubdemo.com.ar");
  QTest::newRow("e-mail taken") << takenEmail << 409;
}

void TestStandinAuth::registerRefusesBadInput() {
  QFETCH(QJsonObject, body);
  QFETCH(int, status);
  StandinFixture fixture;

  // The follow-up registration uses the name and e-mail found in most rows. Had the refused
  // request stored either of them, it would be answered with 409 instead of 201.
  const StandinReply reply = fixture.client.sendJson("POST", "/api/clubs/register", body);

  QCOMPARE(reply.status, status);
  QVERIFY(!reply.detail().isEmpty());
  // Nothing half-made stays behind: the same club can still be registered properly.
  const StandinReply valid = fixture.client.sendJson("POST", "/api/clubs/register",
                                                     QJsonObject{{"owner_email", "nueva@club.com"},
                                                                 {"password", "12345678"},
                                                                 {"club_name", "Club Otro"},
                                                                 {"city", "Rosario"}});
  QCOMPARE(valid.status, 201);
}

// Separates two refusals: a club that exists but in which the account has no role gives 403, and a
// club that does not exist gives 404. The courts and policy rows show that the rule also covers
// paths below the club.
void TestStandinAuth::clubPathsNeedARoleInThatClub_data() {
  QTest::addColumn<QString>("email");
  QTest::addColumn<QString>("path");
  QTest::addColumn<int>("status");

  QTest::newRow("admin, own club") << demo::demoAdminEmail << "/api/clubs/club-demo" << 200;
  QTest::newRow("admin, other club") << demo::demoAdminEmail << "/api/clubs/club-nuevo" << 403;
  QTest::newRow("admin, other club's courts")
      << demo::demoAdminEmail << "/api/clubs/club-nuevo/courts" << 403;
  QTest::newRow("admin, other club's policy")
      << demo::demoAdminEmail << "/api/clubs/club-nuevo/policy" << 403;
  QTest::newRow("unknown club") << demo::demoAdminEmail << "/api/clubs/no-such-club" << 404;
  QTest::newRow("new club's owner") << demo::newClubAdminEmail << "/api/clubs/club-nuevo" << 200;
  QTest::newRow("coach, the club of the role") << demo::coachEmail << "/api/clubs/club-demo" << 200;
  QTest::newRow("coach, another club") << demo::coachEmail << "/api/clubs/club-nuevo" << 403;
}

void TestStandinAuth::clubPathsNeedARoleInThatClub() {
  QFETCH(QString, email);
  QFETCH(QString, path);
  QFETCH(int, status);
  StandinFixture fixture;

  // The token is taken for the row's account, so only the role decides the result; a bad token
  // would give 401 instead.
  const StandinReply reply = fixture.client.get(path, fixture.tokenFor(email));

  QCOMPARE(reply.status, status);
}

void TestStandinAuth::resendVerificationAnswersForASignedInAccount() {
  StandinFixture fixture;
  // Sends neither a body nor a content type: the bearer token alone tells the service which
  // account is meant.
  const StandinReply reply =
      fixture.client.send("POST", "/api/auth/resend-verification", {},
                          {{"Authorization", "Bearer " + fixture.newClubToken().toUtf8()}});
  QCOMPARE(reply.status, 200);
}

// Runs the slots under a QCoreApplication, with no display needed. The moc file has to be included
// here because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestStandinAuth)
#include "test_standin_auth.moc"
