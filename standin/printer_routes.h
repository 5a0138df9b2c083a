#pragma once

#include "route_table.h"
#include "standin_state.h"

// The club's ticket printer settings, kept whole as the service keeps them.
void addPrinterRoutes(ServiceRouteTable &routes, StandinState &state);
