#pragma once

#include "route_table.h"
#include "standin_state.h"

#include <QString>

// Classes: types, weekly slot templates taught by coaches on courts, the sessions those
// active templates give over the coming days, bookings with attendance, waitlists, students,
// coaches and monthly plans.
void addClassRoutes(ServiceRouteTable &routes, StandinState &state);
void seedClassDemo(StandinState &state, const QString &clubId);
