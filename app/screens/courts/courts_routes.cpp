#include "screens/courts/courts_routes.h"

#include "screens/courts/court_form_screen.h"
#include "screens/courts/courts_screen.h"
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
  table.push_back(page(QStringLiteral("courts"), QStringLiteral("CourtsScreen"),
                       [](const RouteState &) { return new CourtsScreen(); },
                       {page(QStringLiteral("new"), QStringLiteral("CourtFormScreen"),
                             [](const RouteState &) { return new CourtFormScreen(); }),
                        page(QStringLiteral("edit/:courtId"), QStringLiteral("CourtFormScreen"),
                             [](const RouteState &state) {
                               return new CourtFormScreen(
                                   state.pathParameter(QStringLiteral("courtId")));
                             })}));
  return table;
}
