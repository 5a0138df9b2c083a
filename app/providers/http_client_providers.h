#pragma once

#include "core/http/http_client.h"
#include "core/state/state.h"

#include <QString>

#include <memory>

// Where each client sends its requests: the service's address as start-up finds it. The first
// requests of a run wait until it is known (ServiceAddressNotifier::known). Tests override
// these with their fake service's address.
extern const Provider<QString> authedApiBaseUrlProvider;
extern const Provider<QString> unauthedApiBaseUrlProvider;

// The client without a session: only the sign-in calls use it, and nothing refreshes on it.
extern const Provider<std::shared_ptr<HttpClient>> unauthedHttpClientProvider;

// The client that carries the session's access token and renews it on a 401. A client never
// learns a newer token, so every change of the session builds a new one; a replaced client
// still finishes the requests it was given.
extern const Provider<std::shared_ptr<HttpClient>> authedHttpClientProvider;
inline const auto &dioAuthedProvider = authedHttpClientProvider;
