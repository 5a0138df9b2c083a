/*
 * Builds the two HTTP clients, one without a session and one that follows it. The signed-in client
 * is rebuilt from the address and the session state, and gets an interceptor whose callbacks
 * refresh the tokens and report the outcome to the session controller. A state change there leads
 * back to a new client.
 */
#include "providers/http_client_providers.h"

#include "core/http/auth_refresh_interceptor.h"
#include "core/http/build_http_client.h"
#include "providers/auth_controller.h"
#include "providers/auth_repository_provider.h"
#include "providers/secure_store_provider.h"
#include "providers/service_address_provider.h"

#include <optional>

namespace {

// Free coroutines with their inputs by value: they may outlive the callbacks that start them.
QCoro::Task<RefreshedTokens> refreshWith(std::shared_ptr<AuthRepository> repository,
                                         QString refreshToken) {
  // A failed refresh throws here and reaches whoever awaits the task.
  const Token token = co_await repository->refresh(std::move(refreshToken));
  co_return RefreshedTokens{token.accessToken, token.refreshToken};
}

// Only the access token is handed to the controller. The Ref is a copy held by the coroutine, so
// it stays valid across the await.
QCoro::Task<> tellTokenRefreshed(Ref ref, QString accessToken) {
  co_await ref.call(authControllerProvider, &AuthController::onTokenRefreshed,
                    std::move(accessToken));
}

QCoro::Task<> tellAuthLost(Ref ref) {
  co_await ref.call(authControllerProvider, &AuthController::onAuthLost);
}

} // namespace

const Provider<QString> authedApiBaseUrlProvider([](Ref &ref) {
  return ref.watch(serviceAddressProvider);
});

const Provider<QString> unauthedApiBaseUrlProvider([](Ref &ref) {
  return ref.watch(serviceAddressProvider);
});

const Provider<std::shared_ptr<HttpClient>> unauthedHttpClientProvider([](Ref &ref) {
  // No token is given and no interceptor is installed, so a 401 on this client starts no refresh.
  return buildHttpClient(ref.watch(unauthedApiBaseUrlProvider), std::nullopt);
});

const Provider<std::shared_ptr<HttpClient>> authedHttpClientProvider([](Ref &ref) {
  const QString address = ref.watch(authedApiBaseUrlProvider);
  const AsyncValue<AuthState> session = ref.watch(authControllerProvider);
  std::optional<QString> accessToken;
  // A session without a value leaves the token unset, which counts as signed out below.
  if (const AuthState *state = session.valueOrNull()) {
    accessToken = state->accessToken;
  }
  // Must be worked out before the next line, which moves the token away.
  const bool signedOut = !accessToken || accessToken->isEmpty();
  auto client = buildHttpClient(address, std::move(accessToken));
  if (signedOut) {
    // Without a session every call of this client would only be answered 401: none leaves.
    client->close();
  }

  // Read, not watched, so a new auth repository does not rebuild this client; the refresh callback
  // shares ownership of the one found here.
  const auto repository = ref.read(authRepositoryProvider);
  // The callbacks run long after this build; they reach the session through the container.
  const Ref later = ref;
  AuthRefreshInterceptor::Dependencies dependencies;
  dependencies.refresh = [repository](QString refreshToken) {
    return refreshWith(repository, std::move(refreshToken));
  };
  dependencies.store = ref.read(secureStoreProvider);
  dependencies.onTokenRefreshed = [later](RefreshedTokens tokens) {
    return tellTokenRefreshed(later, std::move(tokens.accessToken));
  };
  dependencies.onAuthLost = [later] { return tellAuthLost(later); };
  AuthRefreshInterceptor::install(*client, std::move(dependencies));
  return client;
});
