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
