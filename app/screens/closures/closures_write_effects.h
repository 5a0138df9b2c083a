#pragma once

#include "core/state/weak_container.h"
#include "core/ui/lasting_action.h"
#include "providers/court_providers.h"

// A closure created or deleted: the closures load again, whether or not its page is still open;
// one whose answer was lost reads them again before its page offers it again.
template <class T> LastingEffects<T> closuresEffects(WeakContainer container) {
  return reloadEffects<T>(std::move(container), closuresListProvider);
}

// What the closures' pages say after such a write, once the closures were read again.
inline const QString closureMayHaveBeenTaken = QStringLiteral(
    "Puede que se haya registrado: revisá los cierres antes de volver a intentarlo.");
