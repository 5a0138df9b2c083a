#pragma once

#include "core/router/route.h"

#include <QString>

#include <vector>

// The addresses of the area, built here only: ids are percent-encoded as one segment.
namespace routes {
// Price rules.
QString pricing();
// The price rule form.
QString newPriceRule();
} // namespace routes

// Price rules, below the settings hub.
std::vector<Route> pricingRoutes();
