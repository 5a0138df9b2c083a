#pragma once

#include "core/router/route.h"

#include <QString>

#include <vector>

namespace routes {
// The creation of a new club.
QString onboarding();
// The onboarding wizard of the selected club.
QString clubOnboarding();
// Where a finished onboarding goes; the table sends it on to the day view.
QString afterOnboarding();
} // namespace routes

// One address, two screens: the query tells an existing club's onboarding from the creation
// of a new club. Outside the shell.
std::vector<Route> onboardingRoutes();
