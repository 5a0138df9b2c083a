/*
 * Serves the club ranking's address and its route, whose builder makes a new screen without a
 * parent on each call; both spell the path out and must agree.
 */
#include "screens/rankings/rankings_routes.h"

#include "screens/rankings/club_ranking_screen.h"
#include "screens/route_building.h"

namespace routes {

QString ranking() {
  return QStringLiteral("/ranking");
}

} // namespace routes

std::vector<Route> rankingRoutes() {
  std::vector<Route> table;
  table.push_back(page(QStringLiteral("/ranking"), QStringLiteral("ClubRankingScreen"),
                       [](const RouteState &) { return new ClubRankingScreen(); }));
  return table;
}
