#pragma once

#include "core/state/state.h"
#include "models/booking_records.h"

#include <optional>

// The booking open in the hub's side column. It outlives the hub, so a booking opened before
// is still open when the hub is shown again; the hub clears it on close and after a change.
extern const StateProvider<std::optional<BookingOut>> selectedBookingProvider;
