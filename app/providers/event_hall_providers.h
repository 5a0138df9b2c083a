#pragma once

#include "core/state/state.h"
#include "providers/http_client_providers.h"
#include "repositories/event_halls_repository.h"

#include <memory>

inline const auto eventHallsRepositoryProvider =
    Provider<std::shared_ptr<EventHallsRepository>>([](Ref &ref) {
      return std::make_shared<EventHallsRepository>(ref.watch(authedHttpClientProvider));
    });
