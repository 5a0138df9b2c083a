#pragma once

#include "core/router/route.h"

#include <QString>

#include <vector>

// The addresses of the area, built here only: ids are percent-encoded as one segment.
namespace routes {
// Electronic invoicing settings.
QString fiscalConfig();
// The fiscal documents.
QString fiscalDocuments();
} // namespace routes

// Electronic invoicing settings, below the settings hub.
std::vector<Route> fiscalConfigRoutes();
// The fiscal documents, below the settings hub.
std::vector<Route> fiscalDocumentRoutes();
