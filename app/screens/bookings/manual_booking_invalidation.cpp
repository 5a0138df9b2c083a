#include "screens/bookings/manual_booking_invalidation.h"

namespace {

ManualBookingInvalidation &registered() {
  static ManualBookingInvalidation invalidate;
  return invalidate;
}

} // namespace

void setManualBookingInvalidation(ManualBookingInvalidation invalidate) {
  registered() = std::move(invalidate);
}

void invalidateAfterManualBooking(WidgetRef &ref, const QDate &day) {
  if (registered()) {
    registered()(ref, day);
  }
}
