#include "screens/pricing/pricing_routes.h"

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
  table.push_back(standIn(QStringLiteral("pricing"), QStringLiteral("PricingScreen"),
                          QStringLiteral("Precios"),
                          {standIn(QStringLiteral("new"), QStringLiteral("PricingFormScreen"),
                                   QStringLiteral("Nuevo precio"))}));
  return table;
}
