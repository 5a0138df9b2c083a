#include "screens/closures/closures_routes.h"

#include "screens/route_building.h"

namespace routes {

QString closures() {
  return QStringLiteral("/settings/closures");
}

QString newClosure() {
  return QStringLiteral("/settings/closures/new");
}

} // namespace routes

std::vector<Route> closureRoutes() {
  std::vector<Route> table;
  table.push_back(standIn(QStringLiteral("closures"), QStringLiteral("ClosuresScreen"),
                          QStringLiteral("Cierres de canchas"),
                          {standIn(QStringLiteral("new"), QStringLiteral("ClosureFormScreen"),
                                   QStringLiteral("Nuevo cierre"))}));
  return table;
}
