#pragma once

#include "core/router/route.h"

#include <QString>

#include <vector>

// The addresses of the area, built here only: ids are percent-encoded as one segment.
namespace routes {
// The club ranking.
QString ranking();
} // namespace routes

// The club ranking, in section 1 of the shell.
std::vector<Route> rankingRoutes();
