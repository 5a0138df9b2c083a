/*
 * Pairs the sign-in and registration addresses with the screens built for them. The table and the
 * pages that navigate use the same routes:: functions, so an address changes in one place.
 */
#include "screens/auth/auth_routes.h"

#include "screens/auth/club_register_screen.h"
#include "screens/auth/login_screen.h"
#include "screens/route_building.h"

namespace routes {

QString login() {
  return QStringLiteral("/login");
}

QString registerClub() {
  return QStringLiteral("/register");
}

} // namespace routes

std::vector<Route> authRoutes() {
  std::vector<Route> table;
  // The screen is created without a parent.
  table.push_back(page(routes::login(), QStringLiteral("LoginScreen"),
                       [](const RouteState &) { return new LoginScreen(); }));
  table.push_back(page(routes::registerClub(), QStringLiteral("ClubRegisterScreen"),
                       [](const RouteState &) { return new ClubRegisterScreen(); }));
  return table;
}
