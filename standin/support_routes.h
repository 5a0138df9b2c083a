#pragma once

#include "route_table.h"
#include "standin_state.h"

// The problem reports that staff send to the service's support team.
void addSupportRoutes(ServiceRouteTable &routes, StandinState &state);
