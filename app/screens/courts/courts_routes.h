#pragma once

#include "core/router/route.h"

#include <QString>

#include <vector>

// The addresses of the area, built here only: ids are percent-encoded as one segment.
namespace routes {
// The courts.
QString courts();
// The form of a new court.
QString newCourt();
// The form of an existing court.
QString courtEdit(const QString &courtId);
} // namespace routes

// The courts, below the settings hub.
std::vector<Route> courtRoutes();
