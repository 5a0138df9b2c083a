/*
 * Builds a provider container with two fixed overrides, an in-memory secure store and an HTTP
 * client for the given address and token, and appends the caller's own. selectClub then works on
 * such a container and blocks until the selection coroutine ends.
 */
#include "support/service_container.h"

#include "core/http/build_http_client.h"
#include "providers/http_client_providers.h"
#include "providers/secure_store_provider.h"
#include "providers/selected_club_provider.h"
#include "support/in_memory_secure_storage.h"
#include "support/task_runner.h"

#include <iterator>

std::unique_ptr<ProviderContainer> containerOverService(const QString &baseUrl,
                                                        const QString &token,
                                                        std::vector<ProviderOverride> more) {
  std::vector<ProviderOverride> overrides{
      secureStoreProvider.overrideWithValue(
          std::make_shared<SecureStore>(std::make_shared<InMemorySecureStorage>())),
      authedHttpClientProvider.overrideWith(
          [baseUrl, token](Ref &) { return buildHttpClient(baseUrl, token); }),
  };
  // The list was taken by value, so its elements can be moved out without touching the caller's.
  std::move(more.begin(), more.end(), std::back_inserter(overrides));
  return std::make_unique<ProviderContainer>(std::move(overrides));
}

void selectClub(ProviderContainer &container, const QString &clubId) {
  runTask(container.notifier(selectedClubIdProvider).select(clubId));
}
