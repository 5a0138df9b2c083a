#include "screens/schedule/schedule_routes.h"

#include "screens/route_building.h"

namespace routes {

QString schedule() {
  return QStringLiteral("/settings/schedule");
}

} // namespace routes

std::vector<Route> scheduleRoutes() {
  std::vector<Route> table;
  table.push_back(standIn(QStringLiteral("schedule"), QStringLiteral("ScheduleScreen"),
                          QStringLiteral("Horarios")));
  return table;
}
