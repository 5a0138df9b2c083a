/*
 * Gives the addresses of the fiscal pages and the route that builds the documents screen.
 */
#include "screens/fiscal/fiscal_routes.h"

#include "screens/fiscal/fiscal_documents_screen.h"
#include "screens/route_building.h"

namespace routes {

QString fiscalConfig() {
  return QStringLiteral("/settings/fiscal-config");
}

QString fiscalDocuments() {
  return QStringLiteral("/settings/receipts");
}

} // namespace routes

std::vector<Route> fiscalDocumentRoutes() {
  std::vector<Route> table;
  // This segment and the end of `fiscalDocuments()` name the same page, so they have to change
  // together.
  table.push_back(page(QStringLiteral("receipts"), QStringLiteral("FiscalDocumentsScreen"),
                       [](const RouteState &) { return new FiscalDocumentsScreen(); }));
  return table;
}
