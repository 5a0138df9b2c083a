/*
 * Runs the auth repository against a local fake service and checks both sides of the exchange: the
 * request that leaves and the value or failure that comes back. operations() maps a name to a
 * coroutine that makes one call with fixed inputs, so the data rows can pick a call by name and
 * state the request or failure expected of it. The tests script an answer on the fake service, run
 * the task to its end with runTask() or failureOf(), and then look at the result or the recorded
 * request. Scripting has to come first, because the request is sent while the task runs.
 */
#include "core/http/build_http_client.h"
#include "core/json/format_error.h"
#include "core/state/state.h"
#include "providers/auth_repository_provider.h"
#include "providers/http_client_providers.h"
#include "repositories/auth_repository.h"
#include "support/fake_service.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QJsonArray>

#include <functional>
#include <memory>

namespace {

using Call = std::function<QCoro::Task<>(AuthRepository &)>;

// A complete answer with the optional fields present; readsTheAnswers() covers the one that has
// the access token alone.
QJsonObject tokenAnswer() {
  return QJsonObject{{QStringLiteral("access_token"), QStringLiteral("acc-1")},
                     {QStringLiteral("refresh_token"), QStringLiteral("ref-1")},
                     {QStringLiteral("club_id"), QStringLiteral("c-1")},
                     {QStringLiteral("token_type"), QStringLiteral("bearer")}};
}

// Holds just an id, an email and a creation time, so me() must be able to read an account from
// these three. The time has no zone suffix, unlike the one in roleAnswer(), and both forms have to
// be accepted.
QJsonObject userAnswer() {
  return QJsonObject{{QStringLiteral("id"), QStringLiteral("u-1")},
                     {QStringLiteral("email"), QStringLiteral("ana@padel.example")},
                     {QStringLiteral("created_at"), QStringLiteral("2025-03-01T12:00:00")}};
}

QJsonObject roleAnswer(const QString &clubId, const QString &role) {
  return QJsonObject{{QStringLiteral("user_id"), QStringLiteral("u-1")},
                     {QStringLiteral("club_id"), clubId},
                     {QStringLiteral("role"), role},
                     {QStringLiteral("created_at"), QStringLiteral("2025-03-01T12:00:00Z")}};
}

// Each operation with values that a careless repository would change: surrounding spaces.
QHash<QString, Call> operations() {
  // The calls return different types, so each lambda awaits its call and drops the result, which
  // lets them share the type Call. The lambdas capture nothing: a running coroutine needs only its
  // own frame and the repository, which must outlive it.
  return {
      {QStringLiteral("refresh"),
       [](AuthRepository &r) -> QCoro::Task<> {
         // The input is a local of the coroutine, so it stays in the frame until the awaited call
         // has finished, even if the call keeps a reference to it.
         const QString token = QStringLiteral(" ref-0 ");
         co_await r.refresh(token);
       }},
      {QStringLiteral("clubLogin"),
       [](AuthRepository &r) -> QCoro::Task<> {
         const ClubLoginInput login{.clubName = QStringLiteral("  Club Norte "),
                                    .password = QStringLiteral(" clave ")};
         co_await r.clubLogin(login);
       }},
      {QStringLiteral("registerClub"),
       [](AuthRepository &r) -> QCoro::Task<> {
         const RegisterClubInput club{.clubName = QStringLiteral(" Club Sur "),
                                      .city = QStringLiteral(" Rosario "),
                                      .ownerEmail = QStringLiteral(" dueno@padel.example "),
                                      .password = QStringLiteral(" secreta ")};
         co_await r.registerClub(club);
       }},
      {QStringLiteral("me"),
       [](AuthRepository &r) -> QCoro::Task<> {
         const QString token = QStringLiteral("tok-me");
         co_await r.me(token);
       }},
      {QStringLiteral("myClubRoles"),
       [](AuthRepository &r) -> QCoro::Task<> {
         const QString token = QStringLiteral("tok-roles");
         co_await r.myClubRoles(token);
       }},
      {QStringLiteral("resendVerification"),
       [](AuthRepository &r) -> QCoro::Task<> {
         const QString token = QStringLiteral("tok-resend");
         co_await r.resendVerification(token);
       }},
  };
}

} // namespace

class TestAuthRepository : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeService> fake_;
  std::unique_ptr<AuthRepository> repository_;

private slots:
  void init() {
    // A new service for each row starts with no recorded requests, which is what lets the tests
    // expect a count of exactly one.
    fake_ = std::make_unique<FakeService>();
    repository_ = std::make_unique<AuthRepository>(
        buildHttpClient(fake_->url(QStringLiteral("/api")), std::nullopt));
  }
  void cleanup() {
    // Released before the service its client talks to, the reverse of the order in init().
    repository_.reset();
    fake_.reset();
  }

  void sendsEachCallAsGiven_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("answer");
    QTest::addColumn<QJsonValue>("body");
    QTest::addColumn<QString>("authorization");

    // A default QJsonValue is null, not an object, and that is how sendsEachCallAsGiven() knows
    // that the request must have an empty body.
    const QJsonValue noBody;
    QTest::newRow("refresh") << "refresh"
                             << "POST"
                             << "/api/auth/refresh" << QJsonValue(tokenAnswer())
                             << QJsonValue(QJsonObject{{"refresh_token", " ref-0 "}}) << "";
    QTest::newRow("club sign-in") << "clubLogin"
                                  << "POST"
                                  << "/api/auth/club-login" << QJsonValue(tokenAnswer())
                                  << QJsonValue(QJsonObject{{"club_name", "  Club Norte "},
                                                            {"password", " clave "}})
                                  << "";
    QTest::newRow("club registration")
        << "registerClub"
        << "POST"
        << "/api/clubs/register" << QJsonValue(tokenAnswer())
        << QJsonValue(QJsonObject{{"owner_email", " dueno@padel.example "},
                                  {"password", " secreta "},
                                  {"club_name", " Club Sur "},
                                  {"city", " Rosario "}})
        << "";
    QTest::newRow("me") << "me"
                        << "GET"
                        << "/api/auth/me" << QJsonValue(userAnswer()) << noBody << "Bearer tok-me";
    QTest::newRow("club roles") << "myClubRoles"
                                << "GET"
                                << "/api/auth/me/club-roles" << QJsonValue(QJsonArray{}) << noBody
                                << "Bearer tok-roles";
    QTest::newRow("resend verification")
        << "resendVerification"
        << "POST"
        << "/api/auth/resend-verification" << QJsonValue() << noBody << "Bearer tok-resend";
  }

  void sendsEachCallAsGiven() {
    QFETCH(QString, operation);
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(QJsonValue, answer);
    QFETCH(QJsonValue, body);
    QFETCH(QString, authorization);

    auto &route = fake_->on(method, path);
    // The kind of JSON value in the row picks the reply: an object or an array goes out with
    // status 200, anything else becomes an empty 204.
    if (answer.isObject()) {
      route.reply(200, answer.toObject());
    } else if (answer.isArray()) {
      route.reply(200, answer.toArray());
    } else {
      route.reply(204);
    }
    // The name must be a key of operations(). For an unknown one, value() returns an empty
    // function and calling it throws std::bad_function_call.
    runTask(operations().value(operation)(*repository_));

    // Exactly one request: the repository may not repeat a call or add one of its own.
    QCOMPARE(fake_->requests().size(), 1);
    const RecordedRequest sent = fake_->lastRequest();
    QCOMPARE(sent.method, method);
    QCOMPARE(sent.path, path);
    if (body.isObject()) {
      // Compared as JSON objects, so the order of the keys is irrelevant while a missing or
      // additional key fails.
      QCOMPARE(sent.jsonObject(), body.toObject());
    } else {
      QVERIFY(sent.body.isEmpty());
    }
    // Presence is checked apart from the value. A header sent with empty text would pass the
    // comparison below but is still wrong for the calls made without a token.
    QCOMPARE(sent.hasHeader(QStringLiteral("Authorization")), !authorization.isEmpty());
    QCOMPARE(sent.header(QStringLiteral("Authorization")), authorization);
  }

  void readsTheAnswers() {
    fake_->on(QStringLiteral("POST"), QStringLiteral("/api/auth/club-login"))
        .reply(200, QJsonObject{{QStringLiteral("access_token"), QStringLiteral("acc-2")}});
    const Token token = runTask(
        repository_->clubLogin({.clubName = QStringLiteral("c"), .password = QStringLiteral("p")}));
    QCOMPARE(token.accessToken, QStringLiteral("acc-2"));
    // Fields missing from the answer must come back as empty optionals, not as empty strings, so
    // callers can tell "not given" from a value.
    QCOMPARE(token.refreshToken, std::nullopt);
    QCOMPARE(token.clubId, std::nullopt);

    fake_->on(QStringLiteral("GET"), QStringLiteral("/api/auth/me/club-roles"))
        .reply(200, QJsonArray{roleAnswer(QStringLiteral("c-2"), QStringLiteral("coach")),
                               roleAnswer(QStringLiteral("c-1"), QStringLiteral("admin_club"))});
    const QList<ClubMemberOut> roles = runTask(repository_->myClubRoles(QStringLiteral("t")));
    QCOMPARE(roles.size(), 2);
    // The service sent c-2 before c-1, so finding c-2 first shows that the roles keep the order of
    // the answer and are not sorted.
    QCOMPARE(roles.at(0).clubId, QStringLiteral("c-2"));
    QCOMPARE(roles.at(1).role, QStringLiteral("admin_club"));
  }

  void unusableAnswersFailAsFormatErrors_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    // Raw bytes, not a JSON value, because one of the answers is an empty body that no JSON value
    // could express.
    QTest::addColumn<QByteArray>("answer");

    // The club id may be absent, as readsTheAnswers() shows, but a value of the wrong type is not
    // treated as absent: the number 5 must fail and not turn into an empty optional.
    QTest::newRow("club id as a number")
        << "clubLogin"
        << "POST"
        << "/api/auth/club-login" << QByteArray(R"({"access_token":"a","club_id":5})");
    // The access token is the one field a token answer cannot do without.
    QTest::newRow("token without access token")
        << "refresh"
        << "POST"
        << "/api/auth/refresh" << QByteArray(R"({"refresh_token":"r"})");
    QTest::newRow("empty account answer") << "me"
                                          << "GET"
                                          << "/api/auth/me" << QByteArray();
    // The roles must be a bare array. An object that wraps a list is refused, not taken as an
    // empty list of roles.
    QTest::newRow("roles as an object")
        << "myClubRoles"
        << "GET"
        << "/api/auth/me/club-roles" << QByteArray(R"({"items":[]})");
    // The outer array is right here, so this row shows that the elements are checked too.
    QTest::newRow("a role that is not an object")
        << "myClubRoles"
        << "GET"
        << "/api/auth/me/club-roles" << QByteArray(R"(["admin_club"])");
  }

  void unusableAnswersFailAsFormatErrors() {
    QFETCH(QString, operation);
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(QByteArray, answer);
    // Status 200 on purpose: the request itself succeeds, and the failure can come only from
    // reading the body.
    fake_->on(method, path).reply(200, answer, "application/json");
    // Expects the task to fail with this exception type. The returned error is not needed, since
    // the type is what callers tell cases apart by.
    failureOf<FormatError>(operations().value(operation)(*repository_));
  }

  // A refused token must surface as the request failure with its status. The single recorded
  // request also shows that no refresh or second try happens at this level; a 401 is left to the
  // caller.
  void failuresReachTheCallerUnchanged() {
    fake_->on(QStringLiteral("GET"), QStringLiteral("/api/auth/me"))
        .reply(401, QJsonObject{{QStringLiteral("detail"), QStringLiteral("expired")}});
    const auto failure = failureOf<RequestFailure>(repository_->me(QStringLiteral("old")));
    QCOMPARE(failure.statusCode(), std::optional<int>(401));
    QCOMPARE(fake_->requests().size(), 1);
  }

  void providerUsesTheClientWithoutSession() {
    // Declared before the container, so it is destroyed after it and outlives the client that the
    // container creates.
    FakeService service;
    // Points just the unauthenticated base address at this service. The one recorded request
    // therefore shows that the provider builds the repository on that client.
    ProviderContainer container(
        {unauthedApiBaseUrlProvider.overrideWithValue(service.url(QStringLiteral("/api")))});
    service.on(QStringLiteral("POST"), QStringLiteral("/api/auth/refresh"))
        .reply(200, tokenAnswer());
    const auto repository = container.read(authRepositoryProvider);
    runTask(repository->refresh(QStringLiteral("r")));
    QCOMPARE(service.requests().size(), 1);
    // Refreshing must not depend on a session, so the request may not carry an access token even
    // though it goes through the provider.
    QVERIFY(!service.lastRequest().hasHeader(QStringLiteral("Authorization")));
    QCOMPARE(service.lastRequest().header(QStringLiteral("Accept")),
             QStringLiteral("application/json"));
  }
};

QTEST_MAIN(TestAuthRepository)
#include "test_auth_repository.moc"
