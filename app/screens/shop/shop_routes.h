#pragma once

#include "core/router/route.h"

#include <QString>

#include <vector>

// The addresses of the area, built here only: ids are percent-encoded as one segment.
namespace routes {
// The shop catalogue.
QString shop();
// The form of a new product.
QString newProduct();
// The form of an existing product.
QString productEdit(const QString &productId);
// The shop's orders.
QString shopOrders();
// The product import.
QString productImport();
// The shop's statistics.
QString shopStats();
// The inventory.
QString inventory();
// The goods receipt.
QString stockReceipt();
} // namespace routes

// The shop, below the settings hub.
std::vector<Route> shopRoutes();
