#include "screens/open_matches/open_matches_routes.h"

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
      standIn(QStringLiteral("/dashboard/open-matches"), QStringLiteral("OpenMatchesScreen"),
              QStringLiteral("Partidos abiertos"),
              {standIn(QStringLiteral("create"), QStringLiteral("OpenMatchCreateAdminScreen"),
                       QStringLiteral("Nuevo partido abierto"))}));
  return table;
}
