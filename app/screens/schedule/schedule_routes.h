#pragma once

#include "core/router/route.h"

#include <QString>

#include <vector>

// The addresses of the area, built here only: ids are percent-encoded as one segment.
namespace routes {
// Opening hours.
QString schedule();
} // namespace routes

// Opening hours, below the settings hub.
std::vector<Route> scheduleRoutes();
