#pragma once

#include "core/router/route.h"

#include <QString>

#include <vector>

// The addresses of the area, built here only: ids are percent-encoded as one segment.
namespace routes {
// The match creation form.
QString newMatch();
} // namespace routes

// Matches created by the club, in section 1 of the shell.
std::vector<Route> matchRoutes();
