/*
 * Gives the address of the opening hours page and builds its one-entry route table, whose builder
 * makes a new ScheduleScreen each time it runs.
 */
#include "screens/schedule/schedule_routes.h"

#include "screens/route_building.h"
#include "screens/schedule/schedule_screen.h"

namespace routes {

QString schedule() {
  return QStringLiteral("/settings/schedule");
}

} // namespace routes

std::vector<Route> scheduleRoutes() {
  std::vector<Route> table;
  table.push_back(page(QStringLiteral("schedule"), QStringLiteral("ScheduleScreen"),
                       [](const RouteState &) { return new ScheduleScreen(); }));
  return table;
}
