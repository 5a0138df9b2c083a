#pragma once

#include "core/state/state.h"
#include "providers/http_client_providers.h"
#include "repositories/auth_repository.h"

#include <memory>

inline const auto authRepositoryProvider = Provider<std::shared_ptr<AuthRepository>>([](Ref &ref) {
  return std::make_shared<AuthRepository>(ref.watch(unauthedHttpClientProvider));
});
