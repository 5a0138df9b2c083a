#include "providers/auth_controller.h"

#include "core/config/app_analytics.h"
#include "core/errors/exception_text.h"
#include "core/http/log_redaction.h"
#include "core/platform/secure_storage.h"
#include "core/storage/secure_store.h"
#include "providers/auth_repository_provider.h"
#include "providers/bounded_store_read.h"
#include "providers/secure_store_provider.h"
#include "providers/selected_club_provider.h"
#include "providers/service_address_provider.h"
#include "providers/session_restore_notice.h"

#include <QDebug>
#include <QJsonObject>

#include <chrono>
#include <exception>

namespace {

using namespace std::chrono_literals;

// A keychain that hangs would otherwise keep the window on its waiting page for minutes.
constexpr auto sessionReadLimit = 5s;

const QString storeSilentText = QStringLiteral(
    "El almacén seguro de la computadora no responde; tu sesión no se pudo recuperar.");

QString emailOf(const UserOut &user) {
  return user.email.value_or(QStringLiteral("null"));
}

void logAuth(const QString &line) {
  qDebug().noquote() << line;
}

const QString sessionEndedText = QStringLiteral("Tu sesión terminó; ingresá de nuevo.");
const QString serverErrorText = QStringLiteral("Error del servidor, intentá de nuevo");
const QString storeErrorText = QStringLiteral("No se pudo guardar la sesión en este equipo.");
const QString unknownAddressText =
    QStringLiteral("No se pudo leer la dirección del servicio guardada en este equipo, así que no "
                   "enviamos tus datos. Cerrá y volvé a abrir el panel.");

// A failed sign-in becomes the text the form shows, always in Spanish: a failure of the request
// by the service's word or a fixed text; a store that could not keep the session, or an answer
// that does not parse (or anything else), by a fixed text. Their own technical texts go to the
// log only. The failure stays at hand as the cause.
std::exception_ptr signInError(std::exception_ptr failure,
                               QString (*friendly)(const RequestFailure &)) {
  QString text;
  try {
    std::rethrow_exception(failure);
  } catch (const RequestFailure &requestFailure) {
    return std::make_exception_ptr(SignInFailure(friendly(requestFailure), failure));
  } catch (const SecureStorageError &) {
    text = storeErrorText;
  } catch (...) {
    text = serverErrorText;
  }
  logAuth(QStringLiteral("[Auth] el ingreso falló: ") + describeException(failure));
  return std::make_exception_ptr(SignInFailure(text, failure));
}

} // namespace

QCoro::Task<AuthState> AuthController::build() {
  co_return co_await restore();
}

// The first requests of a run wait until the service's address is known, and go out on a
// client built on it.
QCoro::Task<std::shared_ptr<AuthRepository>> AuthController::addressedRepository() {
  QCoro::Task<QString> knowing = ref().call(serviceAddressProvider, &ServiceAddressNotifier::known);
  co_await std::move(knowing);
  co_return ref().read(authRepositoryProvider);
}

// A frozen store, or one whose service address is unknown, leaves the session where it is:
// the tokens stay stored (a slow store is no reason to sign anyone out) and none is sent to an
// address that may not be the club's.
QCoro::Task<AuthState> AuthController::restore() {
  try {
    co_return co_await restoreSaved();
  } catch (const SecureStorageTimeout &) {
    logAuth(QStringLiteral("[Auth] build() -> el almacén seguro no respondió a tiempo"));
  } catch (const UnknownServiceAddress &) {
    logAuth(QStringLiteral("[Auth] build() -> sin la dirección guardada del servicio, la sesión "
                           "no se envía"));
  }
  ref().notifier(sessionRestoreNoticeProvider).set(std::optional<QString>(storeSilentText));
  co_return AuthState{};
}

QCoro::Task<std::shared_ptr<AuthRepository>> AuthController::sessionRepository() {
  auto repository = co_await addressedRepository();
  if (ServiceAddress::overrideUnread()) {
    throw UnknownServiceAddress();
  }
  co_return repository;
}

QCoro::Task<AuthState> AuthController::restoreSaved() {
  const auto store = ref().read(secureStoreProvider);
  std::shared_ptr<AuthRepository> repository;

  const std::optional<QString> accessToken =
      co_await readWithin(store->readAuthToken(), sessionReadLimit);
  // Both tokens are the session's from here on, whichever goes out: a service that echoes one
  // in a failure must not put it on the screen or in the log.
  const std::optional<QString> refreshToken =
      co_await readWithin(store->readRefreshToken(), sessionReadLimit);
  for (const std::optional<QString> &token : {accessToken, refreshToken}) {
    if (token) {
      LogRedaction::rememberSecret(*token);
    }
  }
  logAuth(QStringLiteral("[Auth] build() token=") +
          (accessToken ? QString::number(accessToken->size()) + QStringLiteral(" chars")
                       : QStringLiteral("null")));

  if (accessToken && !accessToken->isEmpty()) {
    repository = co_await sessionRepository();
    bool expired = false;
    std::optional<QString> notRequestFailure;
    std::optional<QString> otherStatus;
    try {
      const UserOut user = co_await repository->me(*accessToken);
      const QList<ClubMemberOut> roles = co_await repository->myClubRoles(*accessToken);
      logAuth(QStringLiteral("[Auth] build() -> token válido, user=") + emailOf(user));
      co_return AuthState{accessToken, user, roles};
    } catch (const RequestFailure &failure) {
      const std::optional<int> status = failure.statusCode();
      expired = status == 401;
      if (!expired) {
        otherStatus = status ? QString::number(*status) : QStringLiteral("null");
      }
    } catch (...) {
      notRequestFailure = describeException(std::current_exception());
    }
    if (notRequestFailure) {
      logAuth(QStringLiteral("[Auth] build() -> token inválido: ") + *notRequestFailure);
      co_await store->deleteAuthToken();
      co_return AuthState{};
    }
    if (otherStatus) {
      // The refresh token stays: the check may fail for reasons that pass by the next start.
      logAuth(QStringLiteral("[Auth] build() -> error no-401: ") + *otherStatus);
      co_await store->deleteAuthToken();
      co_return AuthState{};
    }
    logAuth(QStringLiteral("[Auth] build() -> access expirado, intento refresh"));
  }

  if (refreshToken && !refreshToken->isEmpty()) {
    if (!repository) {
      repository = co_await sessionRepository();
    }
    std::optional<QString> refreshFailure;
    try {
      const Token token = co_await repository->refresh(*refreshToken);
      co_await persistTokens(*store, token);
      const UserOut user = co_await repository->me(token.accessToken);
      const QList<ClubMemberOut> roles = co_await repository->myClubRoles(token.accessToken);
      logAuth(QStringLiteral("[Auth] build() -> refresh OK, user=") + emailOf(user));
      co_return AuthState{token.accessToken, user, roles};
    } catch (...) {
      refreshFailure = describeException(std::current_exception());
    }
    logAuth(QStringLiteral("[Auth] build() -> refresh falló: ") + *refreshFailure);
  }

  co_await store->deleteAllAuthTokens();
  co_return AuthState{};
}

QCoro::Task<> AuthController::persistTokens(SecureStore &store, const Token &token) {
  co_await store.writeAuthToken(token.accessToken);
  if (token.refreshToken && !token.refreshToken->isEmpty()) {
    co_await store.writeRefreshToken(*token.refreshToken);
  }
}

QCoro::Task<> AuthController::loginWithClubCredentials(QString clubName, QString password) {
  return signIn([clubName, password](AuthRepository &repository) {
    return repository.clubLogin({.clubName = clubName, .password = password});
  });
}

QCoro::Task<> AuthController::registerClub(QString clubName, QString city, QString ownerEmail,
                                           QString password) {
  return signIn([clubName, city, ownerEmail, password](AuthRepository &repository) {
    return repository.registerClub(
        {.clubName = clubName, .city = city, .ownerEmail = ownerEmail, .password = password});
  });
}

QCoro::Task<> AuthController::signIn(SignInCall call) {
  const auto store = ref().read(secureStoreProvider);
  setLoading();
  std::exception_ptr failure;
  std::optional<QString> userId;
  try {
    // A password typed while the stored address is unknown must not go to the built-in one.
    const auto repository = co_await sessionRepository();
    const Token token = co_await call(*repository);
    co_await persistTokens(*store, token);
    const UserOut user = co_await repository->me(token.accessToken);
    const QList<ClubMemberOut> roles = co_await repository->myClubRoles(token.accessToken);
    const AuthState session{token.accessToken, user, roles};
    // The signed-in client must carry the new token before the club is selected: selecting it
    // sets the club's providers fetching, and a bare request would be answered 401 and end the
    // session just stored. Yet the redirect rules must not see a finished session before its
    // club is chosen, or they select the account's first club and fetch it too. Still loading,
    // with the new session at hand, gives both.
    setState(AsyncValue<AuthState>::loading().withPrevious(AsyncValue<AuthState>::data(session)));
    if (token.clubId && !token.clubId->isEmpty()) {
      QCoro::Task<> selecting = selectSignedInClub(*token.clubId);
      co_await std::move(selecting);
    }
    setData(session);
    ref().notifier(sessionRestoreNoticeProvider).set(std::optional<QString>());
    userId = user.id;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    bool addressUnknown = false;
    try {
      std::rethrow_exception(failure);
    } catch (const UnknownServiceAddress &) {
      addressUnknown = true;
    } catch (...) {
    }
    setError(addressUnknown ? std::make_exception_ptr(SignInFailure(unknownAddressText, failure))
                            : signInError(failure, &AuthController::friendlyBackendError));
    co_return;
  }
  QCoro::Task<> telling = tellAnalytics(*userId);
  co_await std::move(telling);
}

// Once the tokens are stored and the account checked, the sign-in has succeeded: a store that
// fails to keep the club id (which is never read back) or analytics that fail do not undo it.
QCoro::Task<> AuthController::selectSignedInClub(QString clubId) {
  // A new session reads its club afresh, even the club the last one showed: what that one
  // read may have failed as it ended.
  ref().notifier(selectedClubIdProvider).forgetForNewSession();
  try {
    QCoro::Task<> selecting =
        ref().call(selectedClubIdProvider, &SelectedClubNotifier::select, std::move(clubId));
    co_await std::move(selecting);
  } catch (...) {
    logAuth(QStringLiteral("[Auth] no se pudo guardar el club elegido: ") +
            describeException(std::current_exception()));
  }
}

QCoro::Task<> AuthController::tellAnalytics(QString userId) {
  try {
    co_await appAnalytics().identifyUser(std::move(userId));
    co_await appAnalytics().logLogin();
  } catch (...) {
    logAuth(QStringLiteral("[Auth] analytics falló (ignorado): ") +
            describeException(std::current_exception()));
  }
}

QString AuthController::friendlyBackendError(const RequestFailure &failure) {
  if (const auto &response = failure.response(); response && response->data.isObject()) {
    const QJsonValue detail = response->data.toObject().value(QStringLiteral("detail"));
    // An empty detail would show an empty panel: it falls through to the fixed texts.
    if (detail.isString() && !detail.toString().isEmpty()) {
      // An echo of the password or a token is masked as everywhere else.
      return LogRedaction::redacted(detail.toString());
    }
  }
  if (failure.kind() == RequestFailure::Kind::connectionError ||
      failure.kind() == RequestFailure::Kind::connectionTimeout) {
    return QStringLiteral("No se pudo conectar con el servidor");
  }
  return serverErrorText;
}

QCoro::Task<> AuthController::logout() {
  const auto store = ref().read(secureStoreProvider);
  ref().notifier(selectedClubIdProvider).forgetForNewSession();
  setData(AuthState{});
  try {
    co_await store->deleteAllAuthTokens();
  } catch (...) {
  }
  try {
    co_await store->deleteSelectedClubId();
  } catch (...) {
  }
}

QCoro::Task<> AuthController::onAuthLost() {
  const auto store = ref().read(secureStoreProvider);
  logAuth(QStringLiteral("[Auth] onAuthLost: limpiando tokens"));
  ref().notifier(selectedClubIdProvider).forgetForNewSession();
  co_await store->deleteAllAuthTokens();
  // The sign-in page the panel returns to says why.
  ref().notifier(sessionRestoreNoticeProvider).set(std::optional<QString>(sessionEndedText));
  setData(AuthState{});
}

QCoro::Task<> AuthController::onTokenRefreshed(QString accessToken) {
  const AsyncValue<AuthState> current = state();
  const AuthState *session = current.valueOrNull();
  if (session && session->user) {
    AuthState renewed = *session;
    renewed.accessToken = std::move(accessToken);
    setData(std::move(renewed));
  }
  co_return;
}

QCoro::Task<> AuthController::refreshRoles() {
  const AsyncValue<AuthState> current = state();
  const AuthState *session = current.valueOrNull();
  if (!session || !session->accessToken) {
    co_return;
  }
  const AuthState before = *session;
  const auto repository = ref().read(authRepositoryProvider);
  const QList<ClubMemberOut> roles = co_await repository->myClubRoles(*before.accessToken);
  setData(AuthState{before.accessToken, before.user, roles});
}

QCoro::Task<> AuthController::resendVerificationEmail() {
  const AsyncValue<AuthState> current = state();
  const AuthState *session = current.valueOrNull();
  if (!session || !session->accessToken) {
    co_return;
  }
  const QString accessToken = *session->accessToken;
  const auto repository = ref().read(authRepositoryProvider);
  co_await repository->resendVerification(accessToken);
}

const AsyncNotifierProvider<AuthController> authControllerProvider;
