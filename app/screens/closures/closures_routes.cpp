/*
 * Gives the addresses of the closures list and its form, and the route table that builds their
 * screens. The addresses and the table's segments are written separately, so renaming "closures"
 * or "new" means changing both.
 */
#include "screens/closures/closures_routes.h"

#include "screens/closures/closure_form_screen.h"
#include "screens/closures/closures_screen.h"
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
  table.push_back(page(QStringLiteral("closures"), QStringLiteral("ClosuresScreen"),
                       [](const RouteState &) { return new ClosuresScreen(); },
                       {page(QStringLiteral("new"), QStringLiteral("ClosureFormScreen"),
                             [](const RouteState &) { return new ClosureFormScreen(); })}));
  return table;
}
