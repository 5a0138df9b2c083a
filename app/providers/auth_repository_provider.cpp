/*
 * Builds the shared repository for sign-in calls over the unauthenticated HTTP client, which it
 * watches.
 */
#include "providers/auth_repository_provider.h"

#include "providers/http_client_providers.h"

const Provider<std::shared_ptr<AuthRepository>> authRepositoryProvider([](Ref &ref) {
  return std::make_shared<AuthRepository>(ref.watch(unauthedHttpClientProvider));
});
