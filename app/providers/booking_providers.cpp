/*
 * Wires the bookings repository, built over the authenticated client, to two lists fetched for the
 * selected club.
 */
#include "providers/booking_providers.h"

#include "providers/club_scoped.h"
#include "providers/http_client_providers.h"

#include <QString>

const Provider<std::shared_ptr<BookingsRepository>> bookingsRepositoryProvider([](Ref &ref) {
  return std::make_shared<BookingsRepository>(ref.watch(authedHttpClientProvider));
});

// A lambda rather than a member pointer, since listBookings can also take a query, which this call
// leaves out.
const FutureProvider<QList<BookingOut>> bookingsListProvider = clubScopedProvider(
    bookingsRepositoryProvider, [](const BookingsRepository &bookings, const QString &clubId) {
      return bookings.listBookings(clubId);
    });

const FutureProvider<QList<WaitlistEntryOut>> clubWaitlistProvider = clubScopedProvider(
    bookingsRepositoryProvider, &BookingsRepository::listWaitlist, Retention::autoDispose);
