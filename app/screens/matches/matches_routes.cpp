/*
 * Gives the match creation form its address and the route that builds a new screen for it.
 */
#include "screens/matches/matches_routes.h"

#include "screens/matches/match_create_screen.h"
#include "screens/route_building.h"

namespace routes {

QString newMatch() {
  return QStringLiteral("/dashboard/matches/new");
}

} // namespace routes

std::vector<Route> matchRoutes() {
  std::vector<Route> table;
  // The path repeats the one newMatch() returns; change both together, or navigation would miss
  // this route.
  table.push_back(page(QStringLiteral("/dashboard/matches/new"),
                       QStringLiteral("MatchCreateScreen"),
                       [](const RouteState &) { return new MatchCreateScreen(); }));
  return table;
}
