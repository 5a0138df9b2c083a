#pragma once

#include "core/state/state.h"
#include "providers/club_scoped.h"
#include "providers/http_client_providers.h"
#include "repositories/bookings_repository.h"

#include <QString>

#include <memory>

inline const auto bookingsRepositoryProvider =
    Provider<std::shared_ptr<BookingsRepository>>([](Ref &ref) {
      return std::make_shared<BookingsRepository>(ref.watch(authedHttpClientProvider));
    });

// Every booking of the club, asked without a period.
inline const auto bookingsListProvider = clubScopedProvider(
    bookingsRepositoryProvider, [](const BookingsRepository &bookings, const QString &clubId) {
      return bookings.listBookings(clubId);
    });

// The club's whole waitlist, asked for everyone's wishes rather than the signed-in user's.
// Nothing invalidates it: the hub's refreshes of its bookings leave it alone, and it is
// released once no screen watches it, so coming back to the hub fetches it again.
inline const auto clubWaitlistProvider = clubScopedProvider(
    bookingsRepositoryProvider, &BookingsRepository::listWaitlist, Retention::autoDispose);
