#pragma once

#include "core/state/state.h"
#include "providers/http_client_providers.h"
#include "repositories/bookings_repository.h"

#include <memory>

inline const auto bookingsRepositoryProvider =
    Provider<std::shared_ptr<BookingsRepository>>([](Ref &ref) {
      return std::make_shared<BookingsRepository>(ref.watch(authedHttpClientProvider));
    });
