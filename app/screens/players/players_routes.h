#pragma once

#include "core/router/route.h"

#include <QString>

#include <vector>

// The addresses of the area, built here only: ids are percent-encoded as one segment.
namespace routes {
// The player directory.
QString players();
// One player's page.
QString playerDetail(const QString &userId);
} // namespace routes

// The player directory, in section 1 of the shell.
std::vector<Route> playerRoutes();
