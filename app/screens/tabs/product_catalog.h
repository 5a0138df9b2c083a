#pragma once

#include "models/shop_records.h"

#include <QList>
#include <QString>

#include <optional>

// What the add-consumption sheet offers of the shop, worked out from the lists as delivered.

// A product without a stock count is never out of stock.
bool isOutOfStock(const ProductOut &product);
QList<ProductCategoryOut> activeCategories(const QList<ProductCategoryOut> &categories);
// Active products of the category (all without one) whose name holds the query, in order.
QList<ProductOut> visibleProducts(const QList<ProductOut> &products,
                                  const std::optional<QString> &categoryId, const QString &query);
// A search field pays off only past a screenful of products.
bool showsProductSearch(const QList<ProductOut> &products);
bool showsCategoryChips(const QList<ProductCategoryOut> &active);
// The line under a product's name: its price and stock, or "Sin stock".
QString productSubtitle(const ProductOut &product);
// What the list says when it shows no product.
QString noProductsText(const QList<ProductOut> &products);
