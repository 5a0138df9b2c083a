#pragma once

#include "route_table.h"
#include "standin_state.h"

// Tabs whose totals the stand-in owns, as the service does: charges, partial payments,
// settling against the total the desk was shown, voiding, reopening and receipts.
void addTabRoutes(ServiceRouteTable &routes, StandinState &state);
