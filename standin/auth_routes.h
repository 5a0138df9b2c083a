#pragma once

#include "route_table.h"
#include "standin_state.h"

void addAuthRoutes(ServiceRouteTable &routes, StandinState &state);

// The Token shape that sign-in, registration and refresh answer with.
QJsonObject tokenJson(const IssuedTokens &tokens);
