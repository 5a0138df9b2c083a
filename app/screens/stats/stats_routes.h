#pragma once

#include "core/router/route.h"

#include <QString>

#include <vector>

// The addresses of the area, built here only: ids are percent-encoded as one segment.
namespace routes {
// The statistics page.
QString stats();
// The reviews page.
QString reviews();
} // namespace routes

// Statistics and reviews: section 2 of the shell.
std::vector<Route> statsRoutes();
