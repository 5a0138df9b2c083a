#pragma once

#include "core/state/widget_ref.h"

#include <QDate>

// What a created manual booking makes stale besides the form: the club's undated list of
// bookings, the hub's bookings of the booking's day and every span of days shown.
void invalidateAfterManualBooking(WidgetRef &ref, const QDate &day);
