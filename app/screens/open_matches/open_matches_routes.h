#pragma once

#include "core/router/route.h"

#include <QString>

#include <vector>

// The addresses of the area, built here only: ids are percent-encoded as one segment.
namespace routes {
// The open matches list.
QString openMatches();
// The open match creation form.
QString newOpenMatch();
} // namespace routes

// Open matches, in section 1 of the shell.
std::vector<Route> openMatchRoutes();
