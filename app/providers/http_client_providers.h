#pragma once

#include "core/config/service_address.h"
#include "core/http/build_http_client.h"
#include "core/http/http_client.h"
#include "core/state/state.h"

#include <QString>

#include <memory>
#include <optional>

// Where each client sends its requests. Start-up reads the stored override before anything is
// sent, so these yield the final address from the first read on: no request (and no restored
// session's token) ever goes to the built-in address when an override is stored. Tests
// override them with their fake service's address.
inline const auto authedApiBaseUrlProvider =
    Provider<QString>([](Ref &) { return ServiceAddress::resolved(); });
inline const auto unauthedApiBaseUrlProvider =
    Provider<QString>([](Ref &) { return ServiceAddress::resolved(); });

// The client without a session: only the sign-in calls use it, and nothing refreshes on it.
inline const auto unauthedHttpClientProvider = Provider<std::shared_ptr<HttpClient>>(
    [](Ref &ref) { return buildHttpClient(ref.watch(unauthedApiBaseUrlProvider), std::nullopt); });

// The client that carries the session's access token and renews it on a 401. A client never
// learns a newer token, so every change of the session builds a new one; a replaced client
// still finishes the requests it was given.
extern const Provider<std::shared_ptr<HttpClient>> authedHttpClientProvider;
inline const auto &dioAuthedProvider = authedHttpClientProvider;
