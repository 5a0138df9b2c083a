#pragma once

#include "core/ui/lasting_action.h"
#include "models/tab_records.h"
#include "screens/common/consumo_target.h"

#include <memory>
#include <optional>

class PrinterService;
class WeakContainer;

// What a charge changes beyond its sheet, done when the service answers even if the sheet has
// closed by then: the open tabs (and, for a product, the stock) reload, and the kitchen ticket
// goes to the printer without the charge waiting for it. A 409 means the tab changed elsewhere,
// so the open tabs reload then too.
LastingEffects<TabOut> chargeEffects(const WeakContainer &container,
                                     std::shared_ptr<PrinterService> printer, ChargeLine line,
                                     std::optional<QString> note);
