/*
 * Builds the paths of the player directory and the table that maps them to screens. The detail
 * page is a child of the list's route, so its pattern holds only the last segment.
 */
#include "screens/players/players_routes.h"

#include "screens/players/player_detail_screen.h"
#include "screens/players/players_screen.h"
#include "screens/route_building.h"

namespace routes {

QString players() {
  return QStringLiteral("/players");
}

QString playerDetail(const QString &userId) {
  return QStringLiteral("/players/") + segment(userId);
}

} // namespace routes

std::vector<Route> playerRoutes() {
  std::vector<Route> table;
  // This path has to match routes::players(), and ":userId" the name read by pathParameter().
  table.push_back(page(QStringLiteral("/players"), QStringLiteral("PlayersScreen"),
                       [](const RouteState &) { return new PlayersScreen(); },
                       {page(QStringLiteral(":userId"), QStringLiteral("PlayerDetailScreen"),
                             [](const RouteState &state) {
                               return new PlayerDetailScreen(
                                   state.pathParameter(QStringLiteral("userId")));
                             })}));
  return table;
}
