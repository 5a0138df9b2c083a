#pragma once

#include "route_table.h"
#include "standin_state.h"

// The club's policy, checkout means, card-payment account, bank transfers and WhatsApp line.
void addClubSettingsRoutes(RouteTable &routes, StandinState &state);
