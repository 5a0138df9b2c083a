#pragma once

#include "core/state/state.h"
#include "models/booking_records.h"
#include "repositories/bookings_repository.h"

#include <QList>

#include <memory>

extern const Provider<std::shared_ptr<BookingsRepository>> bookingsRepositoryProvider;

// Every booking of the club, asked without a period.
extern const FutureProvider<QList<BookingOut>> bookingsListProvider;

// The club's whole waitlist, asked for everyone's wishes rather than the signed-in user's.
// Nothing invalidates it: the hub's refreshes of its bookings leave it alone, and it is
// released once no screen watches it, so coming back to the hub fetches it again.
extern const FutureProvider<QList<WaitlistEntryOut>> clubWaitlistProvider;
