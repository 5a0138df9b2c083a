#pragma once

#include "core/http/http_client.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class SecureStore;

// What a successful token refresh hands back. The HTTP layer sees no records, so the caller
// that knows the sign-in records fills this from the service's answer.
struct RefreshedTokens {
  QString accessToken;
  // None or empty: the refresh token already stored stays in use.
  std::optional<QString> refreshToken;
};

// Renews the session when a request on the signed-in client is answered 401: exchanges the
// stored refresh token once, stores the new tokens, tells the session, and repeats the request
// with the new token so that whoever sent it never notices. When the session cannot be renewed
// it closes the client, so that nothing more leaves on it, ends the session, and the caller
// gets the failure of the first attempt.
//
// It runs as the client's failure handler, which takes failures one at a time in the order
// they occurred; the repeat goes out on the client's transport directly, so it keeps its newer
// token and its outcome comes back at once instead of waiting in line behind itself.
class AuthRefreshInterceptor {
public:
  // The extra that marks a repeat; extras never leave the client.
  static constexpr const char *retriedMarker = "__retried_after_refresh";

  struct Dependencies {
    // Exchanges a refresh token; raises the failure of the call (it runs on a client without
    // this handler, so a refresh is never itself refreshed).
    std::function<QCoro::Task<RefreshedTokens>(QString refreshToken)> refresh;
    std::shared_ptr<SecureStore> store;
    // The session takes the new access token; awaited before the repeat goes out.
    std::function<QCoro::Task<>(RefreshedTokens tokens)> onTokenRefreshed;
    // The session cannot be renewed: tokens deleted, session emptied.
    std::function<QCoro::Task<>()> onAuthLost;
  };

  explicit AuthRefreshInterceptor(Dependencies dependencies);
  ~AuthRefreshInterceptor();
  AuthRefreshInterceptor(const AuthRefreshInterceptor &) = delete;
  AuthRefreshInterceptor &operator=(const AuthRefreshInterceptor &) = delete;

  // Makes a new interceptor the client's failure handler. The interceptor lives as long as the
  // client does.
  static void install(HttpClient &client, Dependencies dependencies);

  QCoro::Task<HandlerOutcome> onError(const RequestFailure &failure, FailureContext &context);

  // True for the sign-in endpoints, whose 401 means wrong credentials, not an expired session.
  static bool isAuthPath(const QString &path);

private:
  struct PendingRefresh;

  // The new tokens, or none when the service refused the refresh token (401 or 403).
  QCoro::Task<std::optional<RefreshedTokens>> refresh(QString refreshToken);
  // Closes the client, then tells the session it is lost.
  QCoro::Task<> endSession(FailureContext &context);
  // Awaits the refresh in progress, or starts one when none runs.
  QCoro::Task<std::optional<RefreshedTokens>> joinOrStartRefresh(QString refreshToken);

  Dependencies dependencies_;
  // The refresh in progress, shared by whoever waits for it; null when none runs.
  std::shared_ptr<PendingRefresh> inProgress_;
};
