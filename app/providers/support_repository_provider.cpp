/*
 * Builds the support repository on the authed HTTP client and rebuilds it when that client
 * changes.
 */
#include "providers/support_repository_provider.h"

#include "providers/http_client_providers.h"

const Provider<std::shared_ptr<SupportRepository>> supportRepositoryProvider([](Ref &ref) {
  return std::make_shared<SupportRepository>(ref.watch(authedHttpClientProvider));
});
