#include "providers/auth_controller.h"

#include "core/config/app_analytics.h"
#include "core/errors/exception_text.h"
#include "core/storage/secure_store.h"
#include "providers/auth_repository_provider.h"
#include "providers/secure_store_provider.h"
#include "providers/selected_club_provider.h"

#include <QDebug>
#include <QJsonObject>

#include <exception>

namespace {

QString emailOf(const UserOut &user) {
  return user.email.value_or(QStringLiteral("null"));
}

void logAuth(const QString &line) {
  qDebug().noquote() << line;
}

// A failed sign-in becomes the text the form shows; anything that is not a failure of the
// request (an answer that does not parse) stays as it is.
std::exception_ptr signInError(std::exception_ptr failure,
                               QString (*friendly)(const RequestFailure &)) {
  try {
    std::rethrow_exception(failure);
  } catch (const RequestFailure &requestFailure) {
    return std::make_exception_ptr(SignInFailure(friendly(requestFailure)));
  } catch (...) {
    return failure;
  }
}

} // namespace

QCoro::Task<AuthState> AuthController::build() {
  co_return co_await restore();
}

QCoro::Task<AuthState> AuthController::restore() {
  const auto store = ref().read(secureStoreProvider);
  const auto repository = ref().read(authRepositoryProvider);

  const std::optional<QString> accessToken = co_await store->readAuthToken();
  logAuth(QStringLiteral("[Auth] build() token=") +
          (accessToken ? QString::number(accessToken->size()) + QStringLiteral(" chars")
                       : QStringLiteral("null")));

  if (accessToken && !accessToken->isEmpty()) {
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

  const std::optional<QString> refreshToken = co_await store->readRefreshToken();
  if (refreshToken && !refreshToken->isEmpty()) {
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
    return repository.clubLogin(clubName, password);
  });
}

QCoro::Task<> AuthController::registerClub(QString clubName, QString city, QString ownerEmail,
                                           QString password) {
  return signIn([clubName, city, ownerEmail, password](AuthRepository &repository) {
    return repository.registerClub(clubName, city, ownerEmail, password);
  });
}

QCoro::Task<> AuthController::signIn(SignInCall call) {
  const auto store = ref().read(secureStoreProvider);
  const auto repository = ref().read(authRepositoryProvider);
  setLoading();
  std::exception_ptr failure;
  try {
    const Token token = co_await call(*repository);
    co_await persistTokens(*store, token);
    const UserOut user = co_await repository->me(token.accessToken);
    const QList<ClubMemberOut> roles = co_await repository->myClubRoles(token.accessToken);
    // The session takes the new token before the club is selected: selecting it sets the
    // club's providers fetching on the signed-in client, which must already carry the token.
    // Otherwise those requests would go out bare, be answered 401 and end the session that
    // was just stored.
    setData(AuthState{token.accessToken, user, roles});
    if (token.clubId && !token.clubId->isEmpty()) {
      co_await ref().call(selectedClubIdProvider, &SelectedClubNotifier::select, *token.clubId);
    }
    co_await appAnalytics().identifyUser(user.id);
    co_await appAnalytics().logLogin();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    setError(signInError(failure, &AuthController::friendlyBackendError));
  }
}

QString AuthController::friendlyBackendError(const RequestFailure &failure) {
  if (const auto &response = failure.response(); response && response->data.isObject()) {
    const QJsonValue detail = response->data.toObject().value(QStringLiteral("detail"));
    // An empty detail would show an empty panel: it falls through to the fixed texts.
    if (detail.isString() && !detail.toString().isEmpty()) {
      return detail.toString();
    }
  }
  if (failure.kind() == RequestFailure::Kind::connectionError ||
      failure.kind() == RequestFailure::Kind::connectionTimeout) {
    return QStringLiteral("No se pudo conectar con el servidor");
  }
  return QStringLiteral("Error del servidor, intentá de nuevo");
}

QCoro::Task<> AuthController::logout() {
  const auto store = ref().read(secureStoreProvider);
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
  co_await store->deleteAllAuthTokens();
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
