#pragma once

#include "core/state/weak_container.h"
#include "core/ui/lasting_action.h"
#include "models/booking_records.h"

#include <QDate>

// What a created manual booking makes stale besides the form: the club's undated list of
// bookings, the hub's bookings of the booking's day and every span of days shown. Done whether
// or not the form is still open; also when the booking may have been made, the form itself then
// waiting for its slots to come back.
void invalidateAfterManualBooking(const WeakContainer &container, const QDate &day);
LastingEffects<BookingOut> manualBookingEffects(WeakContainer container, QDate day);
