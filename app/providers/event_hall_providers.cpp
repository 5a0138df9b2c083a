/*
 * Provides the event hall repository on the signed-in client, and the selected club's halls and
 * bookings read through it.
 */
#include "providers/event_hall_providers.h"

#include "providers/club_scoped.h"
#include "providers/http_client_providers.h"

const Provider<std::shared_ptr<EventHallsRepository>> eventHallsRepositoryProvider([](Ref &ref) {
  return std::make_shared<EventHallsRepository>(ref.watch(authedHttpClientProvider));
});

const FutureProvider<QList<EventHallOut>> eventHallsListProvider =
    clubScopedProvider(eventHallsRepositoryProvider, &EventHallsRepository::listHalls);

// Fetched apart from the halls, though from the same repository: invalidating one list leaves the
// other as it is.
const FutureProvider<QList<EventHallBookingOut>> hallBookingsProvider =
    clubScopedProvider(eventHallsRepositoryProvider, &EventHallsRepository::listHallBookings);
