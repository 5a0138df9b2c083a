#pragma once

#include "core/router/route.h"

#include <QString>

#include <vector>

// The addresses of the area, built here only: ids are percent-encoded as one segment.
namespace routes {
// The front desk's day.
QString today();
} // namespace routes

// The front desk's day: section 0 of the shell.
std::vector<Route> todayRoutes();
