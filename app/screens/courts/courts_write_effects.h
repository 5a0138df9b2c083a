#pragma once

#include "core/state/weak_container.h"
#include "core/ui/lasting_action.h"
#include "providers/court_providers.h"

// What every write on a court changes beyond its form, done whether or not the form is still
// open: the courts load again. One whose answer was lost reads them again before the form
// offers it again.
template <class T> LastingEffects<T> courtsReloadEffects(WeakContainer container) {
  return LastingEffects<T>{
      .succeeded = [container](const T &) { container.invalidate(courtsListProvider); },
      .maybeTaken = readAgain(container, courtsListProvider)};
}
