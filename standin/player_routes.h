#pragma once

#include "route_table.h"
#include "standin_state.h"

// The club's view of the players: its player search, a player's detail with the club's own
// category and staff notes, the leaderboards of a period and the club ranking. (The directory
// of all players, "/players", is a plain collection.)
void addPlayerRoutes(ServiceRouteTable &routes, StandinState &state);
