/*
 * Gives the shop's pages their addresses and builds the route table that opens them. The two
 * halves are written separately and must agree: each address is "/settings/shop" plus the path of
 * a child in the table, so renaming one side alone breaks navigation to that page. The table holds
 * relative paths and relies on being placed below "/settings".
 */
#include "screens/shop/shop_routes.h"

#include "screens/route_building.h"
#include "screens/shop/inventory_screen.h"
#include "screens/shop/product_form_screen.h"
#include "screens/shop/product_import_screen.h"
#include "screens/shop/shop_orders_screen.h"
#include "screens/shop/shop_screen.h"
#include "screens/shop/shop_stats_screen.h"
#include "screens/shop/stock_receipt_screen.h"

namespace routes {

QString shop() {
  return QStringLiteral("/settings/shop");
}

QString newProduct() {
  return QStringLiteral("/settings/shop/new");
}

QString productEdit(const QString &productId) {
  // The id goes through segment because it has to fill exactly one path part; a raw slash in it
  // would no longer match "edit/:productId".
  return QStringLiteral("/settings/shop/edit/") + segment(productId);
}

QString shopOrders() {
  return QStringLiteral("/settings/shop/orders");
}

QString productImport() {
  return QStringLiteral("/settings/shop/import");
}

QString shopStats() {
  return QStringLiteral("/settings/shop/stats");
}

QString inventory() {
  return QStringLiteral("/settings/shop/inventory");
}

QString stockReceipt() {
  return QStringLiteral("/settings/shop/receive");
}

} // namespace routes

std::vector<Route> shopRoutes() {
  std::vector<Route> table;
  // The other pages are children of the shop's own, which is why their paths leave out the "shop"
  // prefix. "new" and "edit/:productId" open the same form class, and only the constructor used
  // tells them apart.
  table.push_back(page(QStringLiteral("shop"), QStringLiteral("ShopScreen"),
                       [](const RouteState &) { return new ShopScreen(); },
                       {page(QStringLiteral("new"), QStringLiteral("ProductFormScreen"),
                             [](const RouteState &) { return new ProductFormScreen(); }),
                        page(QStringLiteral("edit/:productId"), QStringLiteral("ProductFormScreen"),
                             [](const RouteState &state) {
                               // The parameter's name must match the one after the colon in the
                               // path above.
                               return new ProductFormScreen(
                                   state.pathParameter(QStringLiteral("productId")));
                             }),
                        page(QStringLiteral("orders"), QStringLiteral("ShopOrdersScreen"),
                             [](const RouteState &) { return new ShopOrdersScreen(); }),
                        page(QStringLiteral("import"), QStringLiteral("ProductImportScreen"),
                             [](const RouteState &) { return new ProductImportScreen(); }),
                        page(QStringLiteral("stats"), QStringLiteral("ShopStatsScreen"),
                             [](const RouteState &) { return new ShopStatsScreen(); }),
                        page(QStringLiteral("inventory"), QStringLiteral("InventoryScreen"),
                             [](const RouteState &) { return new InventoryScreen(); }),
                        page(QStringLiteral("receive"), QStringLiteral("StockReceiptScreen"),
                             [](const RouteState &) { return new StockReceiptScreen(); })}));
  return table;
}
