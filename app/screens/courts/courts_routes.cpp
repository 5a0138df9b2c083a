/*
 * Builds the paths that lead to the courts pages and the route table that answers them. The
 * endings, "new" and "edit/" plus an id, appear in both, so a change to one needs the same change
 * in the other.
 */
#include "screens/courts/courts_routes.h"

#include "screens/route_building.h"

namespace routes {

QString courts() {
  return QStringLiteral("/settings/courts");
}

QString newCourt() {
  return QStringLiteral("/settings/courts/new");
}

QString courtEdit(const QString &courtId) {
  return QStringLiteral("/settings/courts/edit/") + segment(courtId);
}

} // namespace routes

std::vector<Route> courtRoutes() {
  std::vector<Route> table;
  table.push_back(standIn(
      QStringLiteral("courts"), QStringLiteral("CourtsScreen"), QStringLiteral("Canchas"),
      {standIn(QStringLiteral("new"), QStringLiteral("CourtFormScreen"), QStringLiteral("Cancha")),
       standIn(QStringLiteral("edit/:courtId"), QStringLiteral("CourtFormScreen"),
               QStringLiteral("Cancha"))}));
  return table;
}
