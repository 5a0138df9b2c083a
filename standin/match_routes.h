#pragma once

#include "route_table.h"
#include "standin_state.h"

#include <QString>

// Matches created at the desk, open matches looking for players (with guests without an
// account) and the players' reviews of the club and its courts.
void addMatchRoutes(ServiceRouteTable &routes, StandinState &state);
void seedMatchDemo(StandinState &state, const QString &clubId);
