#pragma once

#include "core/state/weak_container.h"
#include "core/ui/lasting_action.h"
#include "providers/event_hall_providers.h"

// What the writes of the event halls change beyond their page, done whether or not the page is
// still open. One whose answer was lost reads it again before the page offers it again.

// A booking collected or cancelled: the hall bookings load again.
template <class T> LastingEffects<T> hallBookingsEffects(WeakContainer container) {
  return reloadEffects<T>(std::move(container), hallBookingsProvider);
}

// A hall saved, its photos or its removal: the halls load again.
template <class T> LastingEffects<T> hallsEffects(WeakContainer container) {
  return reloadEffects<T>(std::move(container), eventHallsListProvider);
}
