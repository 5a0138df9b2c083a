// The invoicing settings' place under the settings hub.
#include "screens/route_building.h"
#include "screens/settings/fiscal_config_screen.h"
#include "screens/settings/settings_routes.h"

std::vector<Route> fiscalSettingsRoutes() {
  std::vector<Route> table;
  table.push_back(page(QStringLiteral("fiscal-config"), QStringLiteral("FiscalConfigScreen"),
                       [](const RouteState &) { return new FiscalConfigScreen(); }));
  return table;
}
