/*
 * Assembles the panel's route table and the router that runs on it. The route lists of the areas
 * are joined either into the plain routes outside the shell or into one of four shell branches,
 * and appRoutes() turns both into a single list with the outside routes first. appRouterConfig()
 * adds the notifier's redirect and the start location, and appRouterProvider builds the Router
 * from that configuration.
 */
#include "screens/app_routes.h"

#include "providers/router_providers.h"
#include "screens/auth/auth_routes.h"
#include "screens/bookings/bookings_routes.h"
#include "screens/classes/classes_routes.h"
#include "screens/closures/closures_routes.h"
#include "screens/courts/courts_routes.h"
#include "screens/event_halls/event_halls_routes.h"
#include "screens/fiscal/fiscal_routes.h"
#include "screens/matches/matches_routes.h"
#include "screens/onboarding/onboarding_routes.h"
#include "screens/open_matches/open_matches_routes.h"
#include "screens/players/players_routes.h"
#include "screens/pricing/pricing_routes.h"
#include "screens/rankings/rankings_routes.h"
#include "screens/route_building.h"
#include "screens/schedule/schedule_routes.h"
#include "screens/settings/settings_routes.h"
#include "screens/shell/main_shell.h"
#include "screens/shop/shop_routes.h"
#include "screens/stats/stats_routes.h"
#include "screens/today/today_routes.h"
#include "screens/tournaments/tournaments_routes.h"
#include "widgets/async_content.h"

#include <initializer_list>

namespace {

// Keeps the order of the arguments and the order inside each list, since the table is read in
// matching order. The routes are copied: the elements of an initializer list are const and cannot
// be moved from.
std::vector<Route> joined(std::initializer_list<std::vector<Route>> areas) {
  std::vector<Route> table;
  for (const std::vector<Route> &area : areas) {
    table.insert(table.end(), area.begin(), area.end());
  }
  return table;
}

std::vector<Route> outsideShell() {
  std::vector<Route> table;
  // The router starts at "/", which has no page of its own and leads on to the boot page.
  table.push_back(redirectOnly(QStringLiteral("/"), routes::boot()));
  table.push_back(page(routes::boot(), QStringLiteral("BootPage"),
                       [](const RouteState &) { return buildBootPage(); }));
  return joined({table, authRoutes(), onboardingRoutes()});
}

ShellBranch dayBranch() {
  return ShellBranch{todayRoutes(), {}};
}

ShellBranch activityBranch() {
  std::vector<Route> table;
  // Builds no page in this branch; the address only forwards to routes::today().
  table.push_back(redirectOnly(QStringLiteral("/dashboard"), routes::today()));
  return ShellBranch{joined({table, bookingRoutes(), matchRoutes(), openMatchRoutes(),
                             playerRoutes(), rankingRoutes(), tournamentRoutes()}),
                     {}};
}

ShellBranch statsBranch() {
  return ShellBranch{statsRoutes(), {}};
}

ShellBranch settingsBranch() {
  // The twelve lists become one argument of settingsHubRoute(), so this branch has a single
  // top-level route.
  return ShellBranch{
      {settingsHubRoute(
          joined({clubSettingsRoutes(), scheduleRoutes(), fiscalSettingsRoutes(), printerRoutes(),
                  whatsappRoutes(), fiscalDocumentRoutes(), closureRoutes(), pricingRoutes(),
                  courtRoutes(), shopRoutes(), eventHallRoutes(), classRoutes()}))},
      {}};
}

} // namespace

namespace routes {

QString boot() {
  return QStringLiteral("/boot");
}

} // namespace routes

QWidget *buildBootPage() {
  // Nothing to show but the wait: the same loading face as every page whose data loads.
  auto *bootPage = new AsyncContent(new QWidget());
  bootPage->setObjectName(QStringLiteral("bootPage"));
  bootPage->setAccessibleName(QStringLiteral("Cargando"));
  // The value stays at loading, so the callback for loaded data has nothing to do.
  bootPage->render(AsyncValue<bool>::loading(), [](bool) {});
  return bootPage;
}

std::vector<RouteEntry> appRoutes() {
  std::vector<RouteEntry> entries;
  // The temporary table lives until the loop ends, so its routes can be moved out instead of
  // copied.
  for (Route &route : outsideShell()) {
    entries.emplace_back(std::move(route));
  }
  ShellRoute shell;
  shell.builder = [](ShellNavigation &navigation) -> QWidget * {
    return new MainShell(navigation);
  };
  // The position in this list is the section's number: settings is 3 because it comes fourth.
  shell.branches = {dayBranch(), activityBranch(), statsBranch(), settingsBranch()};
  entries.emplace_back(std::move(shell));
  return entries;
}

RouterConfig appRouterConfig(std::shared_ptr<RouterNotifier> notifier) {
  RouterConfig config;
  config.routes = appRoutes();
  // The closure holds a shared_ptr, which keeps the notifier alive for the raw pointer given to
  // `refresh` below. Capturing a plain pointer here would remove that guarantee.
  config.redirect = [notifier](const RouteState &state) { return notifier->redirect(state); };
  config.refresh = notifier.get();
  config.initialLocation = QStringLiteral("/");
  config.redirectLimit = 5;
  return config;
}

QStringList appScreenNames() {
  // The result is dropped: the table is built for what it leaves for routedScreenNames() to
  // return.
  appRoutes();
  QStringList names = routedScreenNames();
  // The boot page is only a wait, not a screen of the panel.
  names.removeAll(QStringLiteral("BootPage"));
  return names;
}

const Provider<std::shared_ptr<Router>> appRouterProvider([](Ref &ref) {
  return std::make_shared<Router>(appRouterConfig(ref.watch(routerNotifierProvider)));
});
