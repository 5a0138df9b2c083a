/*
 * Nests the reviews page under the statistics page, whose path is joined with the relative segment
 * "reviews"; the result has to match the full address that routes::reviews() returns for
 * navigation.
 */
#include "screens/stats/stats_routes.h"

#include "screens/route_building.h"
#include "screens/stats/reviews_screen.h"
#include "screens/stats/stats_screen.h"

namespace routes {

QString stats() {
  return QStringLiteral("/stats");
}

QString reviews() {
  return QStringLiteral("/stats/reviews");
}

} // namespace routes

std::vector<Route> statsRoutes() {
  std::vector<Route> table;
  // The builders make a new screen on each call.
  table.push_back(page(QStringLiteral("/stats"), QStringLiteral("StatsScreen"),
                       [](const RouteState &) { return new StatsScreen(); },
                       {page(QStringLiteral("reviews"), QStringLiteral("ReviewsScreen"),
                             [](const RouteState &) { return new ReviewsScreen(); })}));
  return table;
}
