#pragma once

#include "route_table.h"
#include "standin_state.h"

// The club itself: read, create, update, delete, onboarding, visibility and branding.
void addClubRoutes(ServiceRouteTable &routes, StandinState &state);
