#pragma once

#include "core/router/route.h"
#include "core/router/router.h"

#include <QStringList>

#include <memory>
#include <vector>

class RouterNotifier;

// Every address of the panel, in matching order: sign-in, registration and onboarding
// outside the shell, then the shell's four sections (0 the day view, 1 the club's activity,
// 2 statistics, 3 settings), each keeping its own stack. Each area declares its routes and
// builds its screens in its own screens/<area>/<area>_routes.cpp, beside the address builders
// (routes::tournamentDetail(id)) that every page navigates with.
std::vector<RouteEntry> appRoutes();

// The router's settings: the table, the notifier's redirect applied before the routes' own,
// a new pass whenever the notifier fires, first location "/" and at most 5 redirects.
RouterConfig appRouterConfig(std::shared_ptr<RouterNotifier> notifier);

// The names of the screens that the table can build ("TodayScreen", "LoginScreen", ...).
QStringList appScreenNames();

// The page shown while the session is restored: a centred progress ring.
QWidget *buildBootPage();

namespace routes {
// The waiting page while the session is restored.
QString boot();
} // namespace routes
