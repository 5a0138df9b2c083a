#include "screens/onboarding/onboarding_routes.h"

#include "screens/route_building.h"

namespace routes {

QString onboarding() {
  return QStringLiteral("/onboarding");
}

QString clubOnboarding() {
  return onboarding() + QStringLiteral("?club=1");
}

} // namespace routes

std::vector<Route> onboardingRoutes() {
  const PageBuilder wizard =
      standIn({}, QStringLiteral("ClubOnboardingWizardScreen"), QStringLiteral("Configurá tu club"))
          .builder;
  const PageBuilder setup =
      standIn({}, QStringLiteral("ClubSetupScreen"), QStringLiteral("Creá tu club")).builder;
  std::vector<Route> table;
  Route onboarding =
      page(routes::onboarding(), QStringLiteral("ClubSetupScreen"),
           [wizard, setup](const RouteState &state) {
             return state.queryParameter(QStringLiteral("club")) == QLatin1String("1")
                        ? wizard(state)
                        : setup(state);
           });
  nameScreen(QStringLiteral("ClubOnboardingWizardScreen"));
  table.push_back(std::move(onboarding));
  return table;
}
