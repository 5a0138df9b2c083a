/*
 * Runs the signed-in life of a session against a fake service: login, registration, token renewal,
 * role refresh, resending the verification mail and logout. startSignedOut() builds a settled
 * session without a token and sets the common routes, so it must run before a test uses fixture_.
 * A test then adds its sign-in answer, runs signIn() and reads the outcome from the controller's
 * state, the in-memory store and the recorded requests. A refused sign-in does not throw: the
 * failure is put in the state, so the tests look for it there.
 */
#include "core/http/build_http_client.h"
#include "core/http/url_building.h"
#include "core/json/format_error.h"
#include "providers/club_providers.h"
#include "providers/http_client_providers.h"
#include "providers/router_providers.h"
#include "providers/selected_club_provider.h"
#include "support/log_capture.h"
#include "support/session_fixture.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QJsonDocument>

namespace {

const QString newAccess = QStringLiteral("acc.new.5d81");
const QString oldRefresh = QStringLiteral("ref.old.0c3e");
const QString clubId = QStringLiteral("c-7");

// A club-scoped provider as the screens have them: it fetches the selected club on the
// signed-in client whenever either changes.
const auto clubNameProvider =
    FutureProvider<std::optional<QString>>([](Ref &ref) -> QCoro::Task<std::optional<QString>> {
      // Both values are watched before the early return, so the provider depends on the client
      // even while no club is selected.
      const std::optional<QString> selected = ref.watch(selectedClubIdProvider);
      const auto client = ref.watch(authedHttpClientProvider);
      if (!selected) {
        co_return std::nullopt;
      }
      const QString path = apiPath({QStringLiteral("clubs"), *selected});
      const HttpResponse answer = co_await client->get(path);
      co_return answer.object().value(QStringLiteral("name")).toString();
    });

const QString adminRole = QStringLiteral("admin_club");

// The name is derived from the id, so "c-2" gives "Club c-2" and the two clubs can be told apart.
QJsonObject clubJson(const QString &id) {
  return QJsonObject{{QStringLiteral("id"), id},
                     {QStringLiteral("name"), QStringLiteral("Club ") + id},
                     {QStringLiteral("city"), QStringLiteral("Rosario")},
                     {QStringLiteral("timezone"), QStringLiteral("America/Argentina/Buenos_Aires")},
                     {QStringLiteral("onboarding_completed"), true},
                     {QStringLiteral("created_at"), QStringLiteral("2025-03-01T12:00:00Z")}};
}

// Gives the login a bool result, so that a PendingTask<bool> can hold it while the test answers
// store calls one at a time.
QCoro::Task<bool> signInDone(AuthController &auth) {
  QCoro::Task<> running =
      auth.loginWithClubCredentials(QStringLiteral("Club Siete"), QStringLiteral("clave"));
  co_await std::move(running);
  co_return true;
}

// Reading a missing key as "absent" keeps it distinct from a key stored with an empty value.
QString stored(const SessionFixture &fixture, const QString &key) {
  return fixture.storage->values.value(key, QStringLiteral("absent"));
}

// Any flow other than "login" means registration. signInPath() follows the same rule, and the two
// must agree or the answer is set on a route that is not called. This is a plain function that
// hands back the controller's own task.
QCoro::Task<> signIn(AuthController &auth, const QString &flow) {
  if (flow == QLatin1String("login")) {
    return auth.loginWithClubCredentials(QStringLiteral("Club Siete"), QStringLiteral("clave"));
  }
  return auth.registerClub(QStringLiteral("Club Siete"), QStringLiteral("Rosario"),
                           QStringLiteral("duena@padel.example"), QStringLiteral("clave"));
}

QString signInPath(const QString &flow) {
  return flow == QLatin1String("login") ? QStringLiteral("/api/auth/club-login")
                                        : QStringLiteral("/api/clubs/register");
}

} // namespace

class TestSignIn : public QObject {
  Q_OBJECT

  std::unique_ptr<SessionFixture> fixture_;

  // A signed-out session, then the club's routes.
  void startSignedOut(std::optional<QString> unauthedAddress = std::nullopt,
                      std::vector<ProviderOverride> moreOverrides = {}) {
    fixture_ = std::make_unique<SessionFixture>(unauthedAddress, std::move(moreOverrides));
    // The restore has to finish on the empty store first. What a test stores or changes afterwards
    // then belongs to the sign-in and not to the restore.
    fixture_->settledSession();
    fixture_->goodTokens.insert(newAccess);
    fixture_->fake.on(QStringLiteral("GET"), QStringLiteral("/api/clubs/") + clubId)
        .respond([this](const RecordedRequest &request, FakeAnswer &answer) {
          // Only the new token opens the club, so a request made with a client from before the
          // sign-in shows up as a 401.
          if (SessionFixture::bearerOf(request) == newAccess) {
            answer.reply(200, QJsonObject{{QStringLiteral("name"), QStringLiteral("Club Siete")}});
          } else {
            answer.reply(401, QJsonObject{});
          }
        });
    // Refusing the refresh keeps a test from passing by way of a renewed token.
    fixture_->fake.on(QStringLiteral("POST"), QStringLiteral("/api/auth/refresh"))
        .reply(401, QJsonObject{});
  }

  // Signs in with an answer that has no refresh token, so a test that needs one in the store puts
  // it there itself.
  void signInSuccessfully() {
    fixture_->fake.on(QStringLiteral("POST"), signInPath(QStringLiteral("login")))
        .reply(200, SessionFixture::tokenJson(newAccess, std::nullopt, clubId));
    runTask(signIn(fixture_->auth(), QStringLiteral("login")));
    QVERIFY(fixture_->state().hasValue() && !fixture_->state().hasError());
  }

private slots:
  // Does nothing after a test that made no fixture, such as the one on admin clubs.
  void cleanup() { fixture_.reset(); }

  void signInHoldsTheTokenBeforeTheClubIsSelected_data() {
    QTest::addColumn<QString>("flow");
    QTest::addColumn<QVariant>("refreshInAnswer");
    QTest::addColumn<QString>("refreshStored");
    QTest::addColumn<bool>("storeAnswersLater");

    // Two store speeds, two flows and three kinds of refresh token give twelve rows.
    for (const bool later : {false, true}) {
      const char *store = later ? "store answers later" : "store answers at once";
      for (const char *flow : {"login", "register"}) {
        QTest::addRow("%s, new refresh token, %s", flow, store)
            << flow << QVariant(QStringLiteral("ref.new.a9")) << "ref.new.a9" << later;
        // An empty refresh token counts as none: it must not overwrite the one already stored.
        QTest::addRow("%s, empty refresh token, %s", flow, store)
            << flow << QVariant(QString()) << oldRefresh << later;
        QTest::addRow("%s, no refresh token, %s", flow, store)
            << flow << QVariant() << oldRefresh << later;
      }
    }
  }

  void signInHoldsTheTokenBeforeTheClubIsSelected() {
    QFETCH(QString, flow);
    QFETCH(QVariant, refreshInAnswer);
    QFETCH(QString, refreshStored);
    QFETCH(bool, storeAnswersLater);

    startSignedOut();
    if (storeAnswersLater) {
      // Set only after the signed-out session has settled, so the delay falls on the writes of the
      // sign-in.
      fixture_->storage->answering = InMemorySecureStorage::Answering::later;
    }
    auto &container = *fixture_->container;
    // Stored after the restore has ended, so it is not used to refresh. It is there to show
    // whether the sign-in replaces it or leaves it.
    fixture_->store(QStringLiteral("club_refresh_token"), oldRefresh);
    // Keeps the missing token apart from the empty one, so the two rows send different answers.
    const std::optional<QString> refresh =
        refreshInAnswer.isNull() ? std::nullopt : std::optional(refreshInAnswer.toString());
    fixture_->fake.on(QStringLiteral("POST"), signInPath(flow))
        .reply(200, SessionFixture::tokenJson(newAccess, refresh, clubId));

    QStringList events;
    // The token the session holds, while it is still loading too: that is what the signed-in
    // client is built with.
    auto sessionWatch = container.listen(authControllerProvider, [&events](const auto &value) {
      if (const AuthState *state = value.valueOrNull()) {
        events << QStringLiteral("session ") + state->accessToken.value_or(QStringLiteral("none"));
      }
    });
    auto clubWatch = container.listen(selectedClubIdProvider, [&events](const auto &id) {
      events << QStringLiteral("club ") + id.value_or(QStringLiteral("none"));
    });
    // The empty listener stands in for a screen: it has the provider follow the club and the
    // client during the sign-in, which is when a request with the wrong token could go out.
    auto nameWatch = container.listen(clubNameProvider, [](const auto &) {});

    runTask(signIn(fixture_->auth(), flow));
    // The name comes back only for a request that carried the new token.
    QTRY_COMPARE(container.read(clubNameProvider).valueOr(std::nullopt),
                 std::optional<QString>(QStringLiteral("Club Siete")));

    const AsyncValue<AuthState> state = fixture_->state();
    QVERIFY(!state.hasError());
    QCOMPARE(state.requireValue().accessToken, std::optional<QString>(newAccess));
    QCOMPARE(state.requireValue().user->id, SessionFixture::userId);
    QCOMPARE(state.requireValue().roles.size(), 1);
    QVERIFY(state.requireValue().hasClubAdminRole());
    QCOMPARE(container.read(selectedClubIdProvider), std::optional<QString>(clubId));

    QCOMPARE(stored(*fixture_, QStringLiteral("club_auth_token")), newAccess);
    QCOMPARE(stored(*fixture_, QStringLiteral("club_refresh_token")), refreshStored);
    QCOMPARE(stored(*fixture_, QStringLiteral("club_selected_club_id")), clubId);

    const auto clubRequests =
        fixture_->requestsTo(QStringLiteral("GET"), QStringLiteral("/api/clubs/") + clubId);
    // With no requests the loop below would check nothing and still pass.
    QVERIFY(!clubRequests.isEmpty());
    // Every request is checked and not just the last, because a first attempt with an old client
    // could be hidden by a later one that worked.
    for (const RecordedRequest &request : clubRequests) {
      QCOMPARE(SessionFixture::bearerOf(request), newAccess);
    }
    for (const char *path : {"/api/auth/me", "/api/auth/me/club-roles"}) {
      const auto checks = fixture_->requestsTo(QStringLiteral("GET"), QLatin1String(path));
      QCOMPARE(SessionFixture::bearerOf(checks.last()), newAccess);
    }
    // A refresh would mean that some request met a 401 on the way, even if the session looks right
    // in the end.
    QVERIFY(fixture_->requestsTo(QStringLiteral("POST"), QStringLiteral("/api/auth/refresh"))
                .isEmpty());
    QTRY_VERIFY(events.contains(QStringLiteral("club ") + clubId));
    // indexOf gives -1 for a missing entry, which would also be smaller than the club's index. The
    // entry must be shown to exist before the two positions are compared.
    QVERIFY(events.indexOf(QStringLiteral("session ") + newAccess) >= 0);
    QVERIFY(events.indexOf(QStringLiteral("session ") + newAccess) <
            events.indexOf(QStringLiteral("club ") + clubId));
  }

  void anAccountOfTwoClubsSigningInToTheSecondFetchesOnlyThat_data() {
    // The enum travels through the table as an int and is cast back in the test.
    QTest::addColumn<int>("answering");
    QTest::newRow("store answers at once") << int(InMemorySecureStorage::Answering::atOnce);
    QTest::newRow("store answers later") << int(InMemorySecureStorage::Answering::later);
  }
  void anAccountOfTwoClubsSigningInToTheSecondFetchesOnlyThat() {
    QFETCH(int, answering);
    startSignedOut();
    auto &container = *fixture_->container;
    fixture_->storage->answering = InMemorySecureStorage::Answering(answering);
    // The account manages both clubs and c-1 comes first, so code that simply picked the first
    // managed club would choose the wrong one. The sign-in answer names c-2.
    fixture_->roles = QJsonArray{SessionFixture::roleJson(QStringLiteral("c-1"), adminRole),
                                 SessionFixture::roleJson(QStringLiteral("c-2"), adminRole)};
    // Both clubs can be fetched, so a wrong request for c-1 would succeed and be seen only in the
    // recorded requests.
    for (const char *id : {"c-1", "c-2"}) {
      fixture_->fake.on(QStringLiteral("GET"), QStringLiteral("/api/clubs/") + QLatin1String(id))
          .reply(200, clubJson(QLatin1String(id)));
    }
    fixture_->fake.on(QStringLiteral("POST"), signInPath(QStringLiteral("login")))
        .reply(200, SessionFixture::tokenJson(newAccess, std::nullopt, QStringLiteral("c-2")));

    // The router applies the redirect again on every change, as the app's router does.
    const auto rules = container.read(routerNotifierProvider);
    QStringList visited;
    QObject::connect(rules.get(), &RefreshListenable::changed, rules.get(), [&rules, &visited] {
      // Asks on each change where a user still on the login page would be sent; "-" records that
      // no redirect applied.
      visited << rules->redirect(RouteState::parse(QStringLiteral("/login")))
                     .value_or(QStringLiteral("-"));
    });
    QStringList selections;
    auto clubWatch = container.listen(selectedClubIdProvider, [&selections](const auto &id) {
      selections << id.value_or(QStringLiteral("none"));
    });

    runTask(signIn(fixture_->auth(), QStringLiteral("login")));
    QVERIFY(fixture_->state().requireValue().isSignedIn());
    // Until the club has loaded, an empty ClubOut takes its place, so its id differs from "c-2"
    // and the wait goes on.
    QTRY_COMPARE(loadedClub(container.read(clubDetailProvider)).value_or(ClubOut{}).id,
                 QStringLiteral("c-2"));
    // One entry, so c-1 was not selected even for a moment before c-2.
    QCOMPARE(selections, QStringList{QStringLiteral("c-2")});
    QCOMPARE(stored(*fixture_, QStringLiteral("club_selected_club_id")), QStringLiteral("c-2"));
    QVERIFY(
        fixture_->requestsTo(QStringLiteral("GET"), QStringLiteral("/api/clubs/c-1")).isEmpty());
    // Other entries may come before it while the session is loading; what counts is that the
    // redirect to the start page was given.
    QVERIFY(visited.contains(QStringLiteral("/today")));
  }

  // The store keeps the tokens, then fails to keep the club id: the sign-in still succeeded.
  void aStoreFailingAfterTheTokensWereSavedKeepsTheSession() {
    startSignedOut();
    // With calls held, the test decides when each write is answered and can let the store fail
    // between two of them.
    fixture_->storage->answering = InMemorySecureStorage::Answering::held;
    fixture_->fake.on(QStringLiteral("POST"), signInPath(QStringLiteral("login")))
        .reply(200, SessionFixture::tokenJson(newAccess, QStringLiteral("ref.n"), clubId));
    LogCapture log;
    PendingTask<bool> signingIn(signInDone(fixture_->auth()));
    // The writes come one at a time: each must be the only held call, and the next appears only
    // after the one before has been answered. The access token goes first, then the refresh token,
    // then the club id.
    for (const char *call : {"write club_auth_token", "write club_refresh_token"}) {
      QTRY_COMPARE(fixture_->storage->heldCalls(), QStringList{QLatin1String(call)});
      fixture_->storage->release();
    }
    QTRY_COMPARE(fixture_->storage->heldCalls(),
                 QStringList{QStringLiteral("write club_selected_club_id")});
    // Both tokens are already kept and the club's write is still waiting, so the failure meets
    // that write alone.
    fixture_->storage->failing = true;
    fixture_->storage->release();
    QTRY_VERIFY(signingIn.isDone());

    const AsyncValue<AuthState> state = fixture_->state();
    QVERIFY(!state.hasError());
    // The sign-in must also have come to an end; a state left loading would keep a screen waiting.
    QVERIFY(!state.isLoading());
    QVERIFY(state.requireValue().isSignedIn());
    QCOMPARE(state.requireValue().accessToken, std::optional<QString>(newAccess));
    QCOMPARE(stored(*fixture_, QStringLiteral("club_auth_token")), newAccess);
    QCOMPARE(stored(*fixture_, QStringLiteral("club_refresh_token")), QStringLiteral("ref.n"));
    // The failure is not shown to the user, so the log is the one place where it can be found.
    QVERIFY(
        !log.startingWith(QStringLiteral("[Auth] no se pudo guardar el club elegido: ")).isEmpty());
  }

  void anEmptyClubIdSelectsNothing() {
    startSignedOut();
    // The club id is present in the answer but empty. It must be neither selected nor written, and
    // the sign-in still counts.
    fixture_->fake.on(QStringLiteral("POST"), signInPath(QStringLiteral("login")))
        .reply(200, SessionFixture::tokenJson(newAccess, std::nullopt, QString()));
    runTask(signIn(fixture_->auth(), QStringLiteral("login")));
    QCOMPARE(fixture_->container->read(selectedClubIdProvider), std::nullopt);
    QVERIFY(!fixture_->storage->values.contains(QStringLiteral("club_selected_club_id")));
    QVERIFY(fixture_->state().requireValue().isSignedIn());
  }

  void failuresBecomeTheFormsTexts_data() {
    QTest::addColumn<QString>("flow");
    // Positive values are the service's HTTP status. Two others pick a connection that fails: 0
    // for a closed port and -1 for a listener that does not accept.
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");

    const QString serverError = QStringLiteral("Error del servidor, intentá de nuevo");
    QTest::newRow("detail text") << "login" << 401
                                 << QByteArray(R"({"detail":"Club o contraseña incorrectos"})")
                                 << "Club o contraseña incorrectos";
    QTest::newRow("detail text at registration")
        << "register" << 409 << QByteArray(R"({"detail":"Ese club ya existe"})")
        << "Ese club ya existe";
    // The service's detail is shown only when it is text with something in it. Empty text, a list,
    // a missing field and a body that is not JSON all give the general server message.
    QTest::newRow("empty detail") << "login" << 401 << QByteArray(R"({"detail":""})")
                                  << serverError;
    QTest::newRow("detail that is a list")
        << "register" << 422 << QByteArray(R"({"detail":[{"msg":"campo requerido"}]})")
        << serverError;
    QTest::newRow("no detail") << "login" << 500 << QByteArray(R"({"message":"boom"})")
                               << serverError;
    QTest::newRow("text answer") << "login" << 502 << QByteArray("Bad gateway") << serverError;
    QTest::newRow("unreachable") << "login" << 0 << QByteArray()
                                 << "No se pudo conectar con el servidor";
    QTest::newRow("unreachable at registration")
        << "register" << 0 << QByteArray() << "No se pudo conectar con el servidor";
    // A status of -1: a peer that never accepts the connection.
    QTest::newRow("connection time-out")
        << "login" << -1 << QByteArray() << "No se pudo conectar con el servidor";
    QTest::newRow("connection time-out at registration")
        << "register" << -1 << QByteArray() << "No se pudo conectar con el servidor";
  }

  void failuresBecomeTheFormsTexts() {
    QFETCH(QString, flow);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);

    StalledListener neverAccepts;
    if (status == -1) {
      // Not being able to set up the stalled peer says nothing about the sign-in, so the row is
      // skipped and not failed.
      if (!neverAccepts.isReady()) {
        QSKIP("cannot fill a loopback listen queue on this system");
      }
      using namespace std::chrono_literals;
      // Only the client without a session is replaced, since that is the one a sign-in uses. Its
      // limits are 300 ms so that the time-out is reached quickly.
      startSignedOut(std::nullopt,
                     {unauthedHttpClientProvider.overrideWithValue(buildHttpClient(
                         neverAccepts.baseUrl() + QStringLiteral("/api"), std::nullopt,
                         ReplyPhaseWatch::Limits{300ms, 300ms, 300ms}))});
    } else if (status == 0) {
      // Nothing listens on this port, so the connection is refused at once and no answer arrives.
      startSignedOut(QStringLiteral("http://127.0.0.1:%1/api").arg(FakeService::closedPort()));
    } else {
      startSignedOut();
      // The type follows the body's first character: a body starting with a brace goes out as
      // JSON, "Bad gateway" as plain text.
      const QByteArray type =
          body.startsWith('{') ? "application/json" : "text/plain; charset=utf-8";
      fixture_->fake.on(QStringLiteral("POST"), signInPath(flow)).reply(status, body, type);
    }
    runTask(signIn(fixture_->auth(), flow));

    const AsyncValue<AuthState> state = fixture_->state();
    QVERIFY(state.hasError());
    QCOMPARE(state.errorText(), message);
    // Rethrown to check the type as well as the text: an error that is not a SignInFailure is not
    // caught here and fails the test.
    try {
      std::rethrow_exception(state.error());
    } catch (const SignInFailure &failure) {
      QCOMPARE(failure.message(), message);
    }
    // A refused sign-in leaves nothing behind, neither a token nor a club.
    QCOMPARE(fixture_->storedKeys(), QStringList{});
    QCOMPARE(fixture_->container->read(selectedClubIdProvider), std::nullopt);
  }

  // What the form shows for failures that are not failures of the request: always Spanish,
  // with the technical text in the log only and the failure itself kept as the cause.
  void failuresOutsideTheRequestShowSpanish_data() {
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("message");
    // Part of the technical text: it must be in the log line and must not be in the shown message.
    QTest::addColumn<QString>("logged");
    QTest::newRow("answer without a token") << "format"
                                            << "Error del servidor, intentá de nuevo"
                                            << R"(Token: "access_token")";
    QTest::newRow("answer with a number for an id") << "format id"
                                                    << "Error del servidor, intentá de nuevo"
                                                    << R"(Token: "club_id")";
    QTest::newRow("store cannot keep the session") << "store"
                                                   << "No se pudo guardar la sesión en este equipo."
                                                   << "secure store unavailable";
    QTest::newRow("unexpected exception") << "unexpected"
                                          << "Error del servidor, intentá de nuevo"
                                          << "vector::_M_range_check";
  }
  void failuresOutsideTheRequestShowSpanish() {
    QFETCH(QString, failure);
    QFETCH(QString, message);
    QFETCH(QString, logged);
    startSignedOut();
    // The default is a complete, valid answer. The two store rows use it unchanged, so what fails
    // there is keeping the tokens and not reading them.
    QByteArray answer = QJsonDocument(SessionFixture::tokenJson(newAccess, std::nullopt, clubId))
                            .toJson(QJsonDocument::Compact);
    if (failure == QLatin1String("format")) {
      // Valid JSON sent with status 200, so the request itself succeeds and only reading the token
      // fails.
      answer = R"({"token_type":"bearer"})";
    } else if (failure == QLatin1String("format id")) {
      // The token is there, but the club id is a number where text is expected.
      answer = R"({"access_token":"a","club_id":5})";
    } else if (failure == QLatin1String("store")) {
      fixture_->storage->failing = true;
    } else {
      // Has the storage throw an exception that is not a SecureStorageError, to reach the handling
      // of failures the sign-in does not know.
      fixture_->storage->failure =
          std::make_exception_ptr(std::out_of_range("vector::_M_range_check"));
    }
    fixture_->fake.on(QStringLiteral("POST"), signInPath(QStringLiteral("login")))
        .reply(200, answer, "application/json");
    LogCapture log;
    runTask(signIn(fixture_->auth(), QStringLiteral("login")));

    const AsyncValue<AuthState> state = fixture_->state();
    QVERIFY(state.hasError());
    QCOMPARE(state.errorText(), message);
    QVERIFY(!state.errorText().contains(logged));
    const QStringList lines = log.startingWith(QStringLiteral("[Auth] el ingreso falló: "));
    // Logged once, even though the failure passes through more than one layer as cause and
    // SignInFailure.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(logged), qPrintable(lines.first()));
    try {
      std::rethrow_exception(state.error());
    } catch (const SignInFailure &signInFailure) {
      // The prefix covers both the "format" and the "format id" rows.
      if (failure.startsWith(QLatin1String("format"))) {
        // The cause must keep its original type, so that code holding the SignInFailure can still
        // tell the reasons apart.
        QVERIFY_THROWS_EXCEPTION(FormatError, std::rethrow_exception(signInFailure.cause()));
      } else if (failure == QLatin1String("store")) {
        QVERIFY_THROWS_EXCEPTION(SecureStorageError, std::rethrow_exception(signInFailure.cause()));
      } else {
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, std::rethrow_exception(signInFailure.cause()));
      }
    }
  }

  void tokensStoredBeforeALaterFailureStay() {
    startSignedOut();
    // startSignedOut() made the new token good. Taking it back and rejecting with 500 lets the
    // login itself succeed and fails the check that follows it.
    fixture_->goodTokens.clear();
    fixture_->rejectStatus = 500;
    fixture_->fake.on(QStringLiteral("POST"), signInPath(QStringLiteral("login")))
        .reply(200, SessionFixture::tokenJson(newAccess, QStringLiteral("ref.n"), clubId));
    runTask(signIn(fixture_->auth(), QStringLiteral("login")));
    QCOMPARE(fixture_->state().errorText(), QStringLiteral("rechazado"));
    // The tokens are written before the session is checked with the service, and a failure of that
    // check does not remove them.
    QCOMPARE(stored(*fixture_, QStringLiteral("club_auth_token")), newAccess);
    QCOMPARE(stored(*fixture_, QStringLiteral("club_refresh_token")), QStringLiteral("ref.n"));
  }

  void signedInClientCarriesTheSessionsToken() {
    startSignedOut();
    auto &container = *fixture_->container;
    // Kept so that it can be compared with the client read after the sign-in.
    const auto signedOutClient = container.read(authedHttpClientProvider);
    fixture_->fake.on(QStringLiteral("GET"), QStringLiteral("/api/ping")).reply(200, QJsonObject{});
    // Signed out, the client sends nothing: every call would only be refused.
    QCOMPARE(failureOf<RequestFailure>(signedOutClient->get(QStringLiteral("/ping"))).kind(),
             RequestFailure::Kind::cancelled);
    // The call was cancelled before it reached the service, not refused by it.
    QCOMPARE(fixture_->fake.requestsTo(QStringLiteral("GET"), QStringLiteral("/api/ping")).size(),
             0);

    signInSuccessfully();
    const auto signedInClient = container.read(authedHttpClientProvider);
    // A change of token gives a new client and does not alter the old one, so code must read the
    // provider again and not hold on to a client.
    QVERIFY(signedInClient != signedOutClient);
    runTask(signedInClient->get(QStringLiteral("/ping")));
    QCOMPARE(fixture_->fake.lastRequest().header(QStringLiteral("Authorization")),
             QStringLiteral("Bearer ") + newAccess);
    QCOMPARE(fixture_->fake.lastRequest().header(QStringLiteral("Accept")),
             QStringLiteral("application/json"));

    // Only the token is renewed: the user and the roles checked below come from the earlier
    // sign-in.
    runTask(fixture_->auth().onTokenRefreshed(QStringLiteral("acc.renewed")));
    const auto renewedClient = container.read(authedHttpClientProvider);
    QVERIFY(renewedClient != signedInClient);
    runTask(renewedClient->get(QStringLiteral("/ping")));
    QCOMPARE(fixture_->fake.lastRequest().header(QStringLiteral("Authorization")),
             QStringLiteral("Bearer acc.renewed"));
    const AuthState renewed = fixture_->state().requireValue();
    QCOMPARE(renewed.user->id, SessionFixture::userId);
    QCOMPARE(renewed.roles.size(), 1);
  }

  void tokenRefreshedWhileSignedOutChangesNothing() {
    startSignedOut();
    // A renewal that arrives with no session must not create one, since there would be no user or
    // roles to go with the token.
    runTask(fixture_->auth().onTokenRefreshed(QStringLiteral("acc.x")));
    QCOMPARE(fixture_->state().requireValue().accessToken, std::nullopt);
  }

  void refreshRolesReplacesOnlyTheRoles() {
    startSignedOut();
    signInSuccessfully();
    // Two roles replace the one from the sign-in, and of these only the second manages a club, so
    // adminClubs() must give c-8 alone.
    fixture_->roles = QJsonArray{
        SessionFixture::roleJson(QStringLiteral("c-1"), QStringLiteral("coach")),
        SessionFixture::roleJson(QStringLiteral("c-8"), QStringLiteral("staff_recepcion"))};
    runTask(fixture_->auth().refreshRoles());
    const AuthState state = fixture_->state().requireValue();
    QCOMPARE(state.accessToken, std::optional<QString>(newAccess));
    QCOMPARE(state.roles.size(), 2);
    QCOMPARE(state.adminClubs().size(), 1);
    QCOMPARE(state.adminClubs().first().clubId, QStringLiteral("c-8"));

    // From here the service rejects the token.
    fixture_->rejectStatus = 500;
    fixture_->goodTokens.clear();
    // Unlike a refused sign-in, a failed role refresh is thrown to the caller.
    failureOf<RequestFailure>(fixture_->auth().refreshRoles());
  }

  void resendVerificationUsesTheSessionsToken() {
    startSignedOut();
    const auto path = QStringLiteral("/api/auth/resend-verification");
    fixture_->fake.on(QStringLiteral("POST"), path).reply(204);
    // Without a session the call finishes normally and sends nothing.
    runTask(fixture_->auth().resendVerificationEmail());
    QVERIFY(fixture_->requestsTo(QStringLiteral("POST"), path).isEmpty());

    signInSuccessfully();
    runTask(fixture_->auth().resendVerificationEmail());
    const auto sent = fixture_->requestsTo(QStringLiteral("POST"), path);
    // The count is one, so the earlier signed-out call did not send its request late.
    QCOMPARE(sent.size(), 1);
    QCOMPARE(SessionFixture::bearerOf(sent.first()), newAccess);
  }

  void logoutEmptiesTheSessionAndTheStore_data() {
    QTest::addColumn<bool>("storeFails");
    QTest::newRow("store works") << false;
    QTest::newRow("store fails") << true;
  }
  void logoutEmptiesTheSessionAndTheStore() {
    QFETCH(bool, storeFails);
    startSignedOut();
    signInSuccessfully();
    // Added by hand because the sign-in answer had no refresh token; logout then has two tokens to
    // remove besides the club id.
    fixture_->store(QStringLiteral("club_refresh_token"), oldRefresh);
    // Set after the sign-in, so that in the failing row the keys are in the store and only their
    // removal is refused.
    fixture_->storage->failing = storeFails;

    // A QCoro task starts running when it is called, so the part of logout() before its first
    // suspension is already done when the next line reads the state.
    auto logout = fixture_->auth().logout();
    // Signed out at once, before the store is touched.
    QCOMPARE(fixture_->state().requireValue().accessToken, std::nullopt);
    runTask(std::move(logout));
    QVERIFY(!fixture_->state().requireValue().isSignedIn());
    // With a failing store the keys stay where they are, yet the session in memory has ended all
    // the same.
    QCOMPARE(fixture_->storedKeys().isEmpty(), !storeFails);
    // No club is held in memory either, also when the store fails: what was read for it is not
    // the next session's.
    QCOMPARE(fixture_->container->read(selectedClubIdProvider), std::nullopt);
  }

  void adminClubsKeepTheManagingRoles_data() {
    QTest::addColumn<QStringList>("roles");
    QTest::addColumn<QStringList>("managed");
    QTest::newRow("none") << QStringList{} << QStringList{};
    QTest::newRow("coach only") << QStringList{"coach"} << QStringList{};
    // Three of the five roles manage a club. They must come out in the order they went in, with
    // "coach" and "player" left out.
    QTest::newRow("all kinds, in order")
        << QStringList{"tournament_admin", "coach", "admin_club", "player", "staff_recepcion"}
        << QStringList{"tournament_admin", "admin_club", "staff_recepcion"};
  }
  void adminClubsKeepTheManagingRoles() {
    QFETCH(QStringList, roles);
    QFETCH(QStringList, managed);
    // A bare AuthState is enough: the answer is worked out from its roles alone, without a fixture
    // or a service.
    AuthState state;
    for (const QString &role : roles) {
      // Each role gets a club of its own, for example "c-coach", so no two entries share a club
      // id.
      state.roles.append(ClubMemberOut{QStringLiteral("u"), QStringLiteral("c-") + role, role, {}});
    }
    QStringList found;
    for (const ClubMemberOut &member : state.adminClubs()) {
      found << member.role;
    }
    QCOMPARE(found, managed);
    // The flag and the list must agree: it is true exactly when at least one managing role was
    // found.
    QCOMPARE(state.hasClubAdminRole(), !managed.isEmpty());
  }
};

QTEST_MAIN(TestSignIn)
#include "test_sign_in.moc"
