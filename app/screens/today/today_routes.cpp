#include "screens/today/today_routes.h"

#include "screens/route_building.h"

namespace routes {

QString today() {
  return QStringLiteral("/today");
}

} // namespace routes

std::vector<Route> todayRoutes() {
  std::vector<Route> table;
  table.push_back(
      standIn(QStringLiteral("/today"), QStringLiteral("TodayScreen"), QStringLiteral("Hoy")));
  return table;
}
