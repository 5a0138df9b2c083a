#pragma once

#include "core/router/route.h"

#include <QString>

#include <vector>

// The addresses of the area, built here only: ids are percent-encoded as one segment.
namespace routes {
// Court closures.
QString closures();
// The closure form.
QString newClosure();
} // namespace routes

// Court closures, below the settings hub.
std::vector<Route> closureRoutes();
