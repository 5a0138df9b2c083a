#pragma once

#include "core/state/weak_container.h"
#include "core/ui/lasting_action.h"
#include "providers/event_hall_providers.h"

// What the writes of the event halls change beyond their page, done whether or not the page is
// still open. One whose answer was lost reads it again before the page offers it again.

// What a hall's write that may have been taken says, once the halls were read again.
inline const QString hallMayHaveBeenTaken =
    QStringLiteral("Puede que se haya guardado: revisá los salones antes de volver a intentarlo.");

// A booking collected or cancelled: the hall bookings load again.
template <class T> LastingEffects<T> hallBookingsEffects(WeakContainer container) {
  return reloadEffects<T>(std::move(container), hallBookingsProvider);
}

// A hall saved, its photos or its removal: the halls load again.
template <class T> LastingEffects<T> hallsEffects(WeakContainer container) {
  return reloadEffects<T>(std::move(container), eventHallsListProvider);
}
