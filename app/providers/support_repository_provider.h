#pragma once

#include "core/state/state.h"
#include "providers/http_client_providers.h"
#include "repositories/support_repository.h"

#include <memory>

inline const auto supportRepositoryProvider =
    Provider<std::shared_ptr<SupportRepository>>([](Ref &ref) {
      return std::make_shared<SupportRepository>(ref.watch(authedHttpClientProvider));
    });
