/*
 * Handles a failed request by renewing the session on a 401 and sending the request again. onError
 * filters out the failures it must not touch, reads the stored refresh token, obtains new tokens
 * through joinOrStartRefresh, stores and announces them, then repeats the request. Callers that
 * overlap share one exchange through inProgress_, and each gets the same tokens or the same
 * exception. Every path without new tokens passes the first failure on, and those that reach the
 * token store end the session before that.
 */
#include "core/http/auth_refresh_interceptor.h"

#include "core/errors/exception_text.h"
#include "core/state/one_shot.h"
#include "core/storage/secure_store.h"

#include <QDebug>
#include <QStringList>

#include <coroutine>
#include <exception>
#include <utility>
#include <vector>

// Result of one exchange, held by shared_ptr so that it outlives its place in inProgress_ while
// waiters still read it. No tokens and no failure, once done, means the refresh token was refused.
struct AuthRefreshInterceptor::PendingRefresh {
  bool done = false;
  std::optional<RefreshedTokens> tokens;
  std::exception_ptr failure;
  std::vector<std::coroutine_handle<>> waiters;

  void finish() {
    // Set before the waiters are resumed, so that whoever awaits from now on does not suspend. The
    // list is emptied by the exchange, so no handle can be resumed twice.
    done = true;
    for (const auto handle : std::exchange(waiters, {})) {
      resumeLater(handle);
    }
  }

  struct Awaiter {
    std::shared_ptr<PendingRefresh> pending;
    bool await_ready() const noexcept { return pending->done; }
    void await_suspend(std::coroutine_handle<> handle) { pending->waiters.push_back(handle); }
    std::optional<RefreshedTokens> await_resume() const {
      if (pending->failure) {
        // Rethrown separately in each waiter, so they all see the failure of the one exchange.
        std::rethrow_exception(pending->failure);
      }
      return pending->tokens;
    }
  };
};

AuthRefreshInterceptor::AuthRefreshInterceptor(Dependencies dependencies)
    : dependencies_(std::move(dependencies)) {
}

AuthRefreshInterceptor::~AuthRefreshInterceptor() = default;

void AuthRefreshInterceptor::install(HttpClient &client, Dependencies dependencies) {
  auto interceptor = std::make_shared<AuthRefreshInterceptor>(std::move(dependencies));
  // The handler's copy of the shared_ptr is what keeps the interceptor alive.
  client.setFailureHandler([interceptor](const RequestFailure &failure, FailureContext &context) {
    return interceptor->onError(failure, context);
  });
}

bool AuthRefreshInterceptor::isAuthPath(const QString &path) {
  static const QStringList authPaths = {
      QStringLiteral("/auth/refresh"),    QStringLiteral("/auth/login"),
      QStringLiteral("/auth/club-login"), QStringLiteral("/auth/firebase"),
      QStringLiteral("/auth/logout"),
  };
  for (const QString &authPath : authPaths) {
    // Compares the end only, so a path with a prefix, such as "/api/auth/login", matches too.
    if (path.endsWith(authPath)) {
      return true;
    }
  }
  return false;
}

QCoro::Task<HandlerOutcome> AuthRefreshInterceptor::onError(const RequestFailure &failure,
                                                            FailureContext &context) {
  const std::optional<int> status = failure.statusCode();
  // A failure without a status, where no answer came, is not a sign of an expired token.
  if (!status || *status != 401) {
    co_return HandlerOutcome::passOn();
  }
  const HttpRequest &request = failure.request();
  if (isAuthPath(request.path)) {
    co_return HandlerOutcome::passOn();
  }
  if (request.extras.value(QString::fromLatin1(retriedMarker)).toBool()) {
    co_return HandlerOutcome::passOn();
  }
  // The session already ended on this client: the failures that waited behind the refresh
  // that failed end too, and none of them asks again.
  if (context.clientClosed()) {
    co_return HandlerOutcome::passOn();
  }

  const auto store = dependencies_.store;
  const std::optional<QString> refreshToken = co_await store->readRefreshToken();
  if (!refreshToken || refreshToken->isEmpty()) {
    co_await endSession(context);
    co_return HandlerOutcome::passOn();
  }

  std::optional<RefreshedTokens> tokens;
  std::exception_ptr refreshFailure;
  try {
    tokens = co_await joinOrStartRefresh(*refreshToken);
  } catch (...) {
    // C++ does not allow co_await inside a catch block, so the exception is kept and endSession is
    // awaited below.
    refreshFailure = std::current_exception();
  }
  if (refreshFailure) {
    // The failure's text form never carries request headers or bodies, so no token.
    qDebug().noquote().nospace() << "[AuthRefresh] refresh failed: "
                                 << describeException(refreshFailure);
    co_await endSession(context);
    co_return HandlerOutcome::passOn();
  }
  if (!tokens) {
    co_await endSession(context);
    co_return HandlerOutcome::passOn();
  }

  // The tokens are stored and the session told before the repeat is sent, so the renewal holds
  // even if the repeat fails.
  co_await store->writeAuthToken(tokens->accessToken);
  if (tokens->refreshToken && !tokens->refreshToken->isEmpty()) {
    co_await store->writeRefreshToken(*tokens->refreshToken);
  }
  co_await dependencies_.onTokenRefreshed(*tokens);

  HttpRequest repeat = request;
  repeat.headers.set(QStringLiteral("Authorization"),
                     QStringLiteral("Bearer ") + tokens->accessToken);
  // Marks the copy, so that a 401 on it would be passed on by the check above rather than start
  // another refresh.
  repeat.extras.insert(QString::fromLatin1(retriedMarker), true);
  std::optional<RequestFailure> repeatFailure;
  try {
    co_return HandlerOutcome::resolve(co_await context.sendDirect(std::move(repeat)));
  } catch (const RequestFailure &caught) {
    repeatFailure = caught;
  }
  // The repeat's own failure replaces the first 401, so the caller learns why the newer attempt
  // failed.
  co_return HandlerOutcome::passOn(std::move(*repeatFailure));
}

// The client is closed first: whatever waits in it for a connection would go out with a token
// the service no longer takes, and the session's end rebuilds the clients without one.
QCoro::Task<> AuthRefreshInterceptor::endSession(FailureContext &context) {
  context.closeClient();
  co_await dependencies_.onAuthLost();
}

QCoro::Task<std::optional<RefreshedTokens>>
AuthRefreshInterceptor::joinOrStartRefresh(QString refreshToken) {
  // A caller that joins gets the result of the running exchange; its own refreshToken argument is
  // not used.
  if (inProgress_) {
    PendingRefresh::Awaiter joined{inProgress_};
    co_return co_await joined;
  }
  auto pending = std::make_shared<PendingRefresh>();
  // Set before the first co_await, so a caller arriving while the exchange is suspended finds it
  // and joins.
  inProgress_ = pending;
  try {
    pending->tokens = co_await refresh(std::move(refreshToken));
  } catch (...) {
    // Kept rather than thrown here, because finish must still run or the waiters would stay
    // suspended for good.
    pending->failure = std::current_exception();
  }
  // Cleared before the waiters are resumed, so a later 401 starts a new exchange instead of
  // joining a settled one.
  if (inProgress_ == pending) {
    inProgress_.reset();
  }
  pending->finish();
  PendingRefresh::Awaiter finished{pending};
  // Already done, so this does not suspend; it returns the tokens or rethrows just as it does for
  // those who joined.
  co_return co_await finished;
}

QCoro::Task<std::optional<RefreshedTokens>> AuthRefreshInterceptor::refresh(QString refreshToken) {
  bool refused = false;
  try {
    co_return co_await dependencies_.refresh(std::move(refreshToken));
  } catch (const RequestFailure &caught) {
    const std::optional<int> status = caught.statusCode();
    // Only 401 and 403 count as a refusal and become an empty result. Other failures, such as a
    // 500 or no answer at all, are rethrown.
    refused = status && (*status == 401 || *status == 403);
    if (!refused) {
      throw;
    }
  }
  co_return std::nullopt;
}
