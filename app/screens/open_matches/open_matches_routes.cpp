/*
 * Gives the open matches area its two addresses and the routes that build their screens. The form
 * is a child of the list under the segment "create", so the joined path has to stay equal to what
 * newOpenMatch returns.
 */
#include "screens/open_matches/open_matches_routes.h"

#include "screens/open_matches/open_match_create_screen.h"
#include "screens/open_matches/open_matches_screen.h"
#include "screens/route_building.h"

namespace routes {

QString openMatches() {
  return QStringLiteral("/dashboard/open-matches");
}

QString newOpenMatch() {
  return QStringLiteral("/dashboard/open-matches/create");
}

} // namespace routes

std::vector<Route> openMatchRoutes() {
  std::vector<Route> table;
  table.push_back(
      page(QStringLiteral("/dashboard/open-matches"), QStringLiteral("OpenMatchesScreen"),
           [](const RouteState &) { return new OpenMatchesScreen(); },
           {page(QStringLiteral("create"), QStringLiteral("OpenMatchCreateAdminScreen"),
                 [](const RouteState &) { return new OpenMatchCreateAdminScreen(); })}));
  return table;
}
