#include "screens/players/players_routes.h"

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
  table.push_back(standIn(QStringLiteral("/players"), QStringLiteral("PlayersScreen"),
                          QStringLiteral("Jugadores"),
                          {standIn(QStringLiteral(":userId"), QStringLiteral("PlayerDetailScreen"),
                                   QStringLiteral("Jugador"))}));
  return table;
}
