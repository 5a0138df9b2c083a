/*
 * Holds the addresses of the price pages and the route table that builds their screens; both spell
 * the same path segments, so they have to change together.
 */
#include "screens/pricing/pricing_routes.h"

#include "screens/pricing/pricing_form_screen.h"
#include "screens/pricing/pricing_screen.h"
#include "screens/route_building.h"

namespace routes {

QString pricing() {
  return QStringLiteral("/settings/pricing");
}

QString newPriceRule() {
  return QStringLiteral("/settings/pricing/new");
}

} // namespace routes

std::vector<Route> pricingRoutes() {
  std::vector<Route> table;
  // The form is a child of the list's route, so its own segment is just "new", the last part of
  // the address newPriceRule() gives.
  table.push_back(page(QStringLiteral("pricing"), QStringLiteral("PricingScreen"),
                       [](const RouteState &) { return new PricingScreen(); },
                       {page(QStringLiteral("new"), QStringLiteral("PricingFormScreen"),
                             [](const RouteState &) { return new PricingFormScreen(); })}));
  return table;
}
