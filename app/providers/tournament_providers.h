#pragma once

#include "core/state/state.h"
#include "providers/http_client_providers.h"
#include "repositories/tournaments_repository.h"

#include <memory>

// The tournaments repository; a new client gives a new repository.
inline const auto tournamentsRepositoryProvider =
    Provider<std::shared_ptr<TournamentsRepository>>([](Ref &ref) {
      return std::make_shared<TournamentsRepository>(ref.watch(authedHttpClientProvider));
    });
