#include "screens/matches/matches_routes.h"

#include "screens/route_building.h"

namespace routes {

QString newMatch() {
  return QStringLiteral("/dashboard/matches/new");
}

} // namespace routes

std::vector<Route> matchRoutes() {
  std::vector<Route> table;
  table.push_back(standIn(QStringLiteral("/dashboard/matches/new"),
                          QStringLiteral("MatchCreateScreen"), QStringLiteral("Nuevo partido")));
  return table;
}
