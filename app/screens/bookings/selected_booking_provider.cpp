/*
 * Starts the shared selection with no booking open.
 */
#include "screens/bookings/selected_booking_provider.h"

const StateProvider<std::optional<BookingOut>> selectedBookingProvider([](Ref &) {
  return std::optional<BookingOut>();
});
