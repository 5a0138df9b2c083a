#pragma once

#include "core/state/state.h"
#include "providers/club_scoped.h"
#include "providers/http_client_providers.h"
#include "repositories/event_halls_repository.h"

#include <memory>

inline const auto eventHallsRepositoryProvider =
    Provider<std::shared_ptr<EventHallsRepository>>([](Ref &ref) {
      return std::make_shared<EventHallsRepository>(ref.watch(authedHttpClientProvider));
    });

// Inactive halls and cancelled bookings included: the screens filter them. Both are
// invalidated after the event hall screens' writes and on their refresh.
inline const auto eventHallsListProvider =
    clubScopedProvider(eventHallsRepositoryProvider, &EventHallsRepository::listHalls);

inline const auto hallBookingsProvider =
    clubScopedProvider(eventHallsRepositoryProvider, &EventHallsRepository::listHallBookings);
