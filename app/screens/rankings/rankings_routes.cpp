#include "screens/rankings/rankings_routes.h"

#include "screens/route_building.h"

namespace routes {

QString ranking() {
  return QStringLiteral("/ranking");
}

} // namespace routes

std::vector<Route> rankingRoutes() {
  std::vector<Route> table;
  table.push_back(standIn(QStringLiteral("/ranking"), QStringLiteral("ClubRankingScreen"),
                          QStringLiteral("Ranking")));
  return table;
}
