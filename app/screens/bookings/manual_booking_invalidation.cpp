#include "screens/bookings/manual_booking_invalidation.h"

#include "providers/booking_providers.h"
#include "providers/bookings_state_providers.h"

void invalidateAfterManualBooking(WidgetRef &ref, const QDate &day) {
  ref.invalidate(bookingsListProvider);
  // The hub keys its day by that day's local midnight.
  ref.invalidate(bookingsForDateProvider(localMidnight(day)));
  ref.invalidate(bookingsForRangeProvider);
}
