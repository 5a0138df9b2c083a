#pragma once

#include "core/state/state.h"
#include "models/event_hall_records.h"
#include "repositories/event_halls_repository.h"

#include <QList>

#include <memory>

extern const Provider<std::shared_ptr<EventHallsRepository>> eventHallsRepositoryProvider;

// Inactive halls and cancelled bookings included: the screens filter them. Both are
// invalidated after the event hall screens' writes and on their refresh.
extern const FutureProvider<QList<EventHallOut>> eventHallsListProvider;

extern const FutureProvider<QList<EventHallBookingOut>> hallBookingsProvider;
