/*
 * Maps the onboarding address to two screens and builds the paths that lead there. The query is
 * read each time the page is built, so both screens share a single table entry.
 */
#include "screens/onboarding/onboarding_routes.h"

#include "screens/onboarding/club_onboarding_wizard_screen.h"
#include "screens/onboarding/club_setup_screen.h"
#include "screens/route_building.h"

namespace routes {

QString onboarding() {
  return QStringLiteral("/onboarding");
}

QString clubOnboarding() {
  return onboarding() + QStringLiteral("?club=1");
}

} // namespace routes

QString routes::afterOnboarding() {
  return QStringLiteral("/dashboard");
}

std::vector<Route> onboardingRoutes() {
  const PageBuilder wizard = [](const RouteState &) { return new ClubOnboardingWizardScreen(); };
  const PageBuilder setup = [](const RouteState &) { return new ClubSetupScreen(); };
  std::vector<Route> table;
  Route onboarding =
      page(routes::onboarding(), QStringLiteral("ClubSetupScreen"),
           [wizard, setup](const RouteState &state) {
             // Only the exact value "1" opens the wizard; a missing parameter or another value
             // leads to the creation screen.
             return state.queryParameter(QStringLiteral("club")) == QLatin1String("1")
                        ? wizard(state)
                        : setup(state);
           });
  // The entry above carries only one screen name, so the wizard's name is given separately.
  nameScreen(QStringLiteral("ClubOnboardingWizardScreen"));
  table.push_back(std::move(onboarding));
  return table;
}
