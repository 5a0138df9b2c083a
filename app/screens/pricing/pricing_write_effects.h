#pragma once

#include "core/state/weak_container.h"
#include "core/ui/lasting_action.h"
#include "providers/court_providers.h"

// Price rules created or deleted: the rules load again, whether or not the page is still open;
// one whose answer was lost reads them again before its page offers it again. A write of several
// rules one after the other reloads them after a failure too (`evenWhenFailed`): the rules made
// before it stay made.
template <class T>
LastingEffects<T> pricingRulesEffects(WeakContainer container, bool evenWhenFailed) {
  LastingEffects<T> effects = reloadEffects<T>(container, pricingRulesProvider);
  if (evenWhenFailed) {
    effects.failed = [container](std::exception_ptr) {
      container.invalidate(pricingRulesProvider);
    };
  }
  return effects;
}

// What the pricing pages say after such a write, once the rules were read again.
inline const QString pricingRuleMayHaveBeenTaken =
    QStringLiteral("Puede que se haya registrado: revisá las reglas antes de volver a intentarlo.");
