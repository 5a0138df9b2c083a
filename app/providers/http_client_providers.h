#pragma once

#include "core/http/build_http_client.h"
#include "core/http/http_client.h"
#include "core/state/state.h"
#include "providers/service_address_provider.h"

#include <QString>

#include <memory>
#include <optional>

// Where each client sends its requests: the service's address as start-up finds it. The first
// requests of a run wait until it is known (ServiceAddressNotifier::known). Tests override
// these with their fake service's address.
inline const auto authedApiBaseUrlProvider =
    Provider<QString>([](Ref &ref) { return ref.watch(serviceAddressProvider); });
inline const auto unauthedApiBaseUrlProvider =
    Provider<QString>([](Ref &ref) { return ref.watch(serviceAddressProvider); });

// The client without a session: only the sign-in calls use it, and nothing refreshes on it.
inline const auto unauthedHttpClientProvider = Provider<std::shared_ptr<HttpClient>>(
    [](Ref &ref) { return buildHttpClient(ref.watch(unauthedApiBaseUrlProvider), std::nullopt); });

// The client that carries the session's access token and renews it on a 401. A client never
// learns a newer token, so every change of the session builds a new one; a replaced client
// still finishes the requests it was given.
extern const Provider<std::shared_ptr<HttpClient>> authedHttpClientProvider;
inline const auto &dioAuthedProvider = authedHttpClientProvider;
