#pragma once

#include "core/router/route.h"

#include <QString>

#include <vector>

namespace routes {
// The sign-in page.
QString login();
// The club registration page.
QString registerClub();
} // namespace routes

// Sign-in and registration, outside the shell.
std::vector<Route> authRoutes();
