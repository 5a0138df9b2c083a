#pragma once

#include "core/state/widget_ref.h"

#include <QDate>

#include <functional>

// What a created manual booking makes stale besides the form: the club's undated list of
// bookings and the hub's bookings of the booking's day. Their providers belong to the bookings
// hub, which registers here how to invalidate them; with nothing registered nothing is.
using ManualBookingInvalidation = std::function<void(WidgetRef &ref, const QDate &day)>;

void setManualBookingInvalidation(ManualBookingInvalidation invalidate);
void invalidateAfterManualBooking(WidgetRef &ref, const QDate &day);
