/*
 * Marks the booking providers stale after a manual booking that succeeded or may have been made;
 * both hooks run the same invalidation.
 */
#include "screens/bookings/manual_booking_invalidation.h"

#include "providers/booking_providers.h"
#include "providers/bookings_state_providers.h"

void invalidateAfterManualBooking(const WeakContainer &container, const QDate &day) {
  container.invalidate(bookingsListProvider);
  // The hub keys its day by that day's local midnight.
  container.invalidate(bookingsForDateProvider(localMidnight(day)));
  // Given without a key, unlike the day above, so the spans that contain `day` need not be worked
  // out.
  container.invalidate(bookingsForRangeProvider);
}

LastingEffects<BookingOut> manualBookingEffects(WeakContainer container, QDate day) {
  return LastingEffects<BookingOut>{
      .succeeded = [container,
                    day](const BookingOut &) { invalidateAfterManualBooking(container, day); },
      .failed = nullptr,
      .maybeTaken = [container, day]() -> QCoro::Task<> {
        invalidateAfterManualBooking(container, day);
        // Makes the lambda a coroutine, as its Task return type needs, though it awaits nothing.
        co_return;
      }};
}
