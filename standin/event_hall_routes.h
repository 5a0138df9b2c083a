#pragma once

#include "route_table.h"
#include "standin_state.h"

#include <QString>

// Event halls with their weekly hours and photos (raw uploads, served back under /media), and
// the players' hall bookings with deposit, balance and cancellation.
void addEventHallRoutes(ServiceRouteTable &routes, StandinState &state);
void seedEventHallDemo(StandinState &state, const QString &clubId);
