#pragma once

#include "core/state/weak_container.h"
#include "core/ui/lasting_action.h"
#include "providers/classes_providers.h"

// What the writes of the classes change beyond their form, done whether or not the form is still
// open. One whose answer was lost reads it again before the form offers it again.

// A class type created, changed or deleted.
template <class T> LastingEffects<T> classTypesEffects(WeakContainer container) {
  return reloadEffects<T>(std::move(container), classTypesProvider);
}

// A weekly slot created: the slots, and the sessions it adds.
template <class T> LastingEffects<T> classTemplatesEffects(WeakContainer container) {
  return reloadEffects<T>(std::move(container), classTemplatesProvider,
                          upcomingClassSessionsProvider);
}

// A membership plan created, changed or deleted.
template <class T> LastingEffects<T> classPlansEffects(WeakContainer container) {
  return reloadEffects<T>(std::move(container), classMembershipPlansProvider);
}

// What a form of the classes says after such a write, once what it changed was read again.
inline const QString classWriteMayHaveBeenTaken =
    QStringLiteral("Puede que se haya guardado: revisá la lista antes de volver a intentarlo.");
