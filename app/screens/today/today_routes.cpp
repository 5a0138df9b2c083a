/*
 * Gives the day view's address and its one-entry route table; "/today" is spelled out in both
 * functions, which have to agree.
 */
#include "screens/today/today_routes.h"

#include "screens/route_building.h"
#include "screens/today/today_screen.h"

namespace routes {

QString today() {
  return QStringLiteral("/today");
}

} // namespace routes

std::vector<Route> todayRoutes() {
  std::vector<Route> table;
  table.push_back(page(QStringLiteral("/today"), QStringLiteral("TodayScreen"),
                       [](const RouteState &) { return new TodayScreen(); }));
  return table;
}
