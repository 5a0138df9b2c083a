#pragma once

#include "models/shop_records.h"

#include <QList>
#include <QString>

#include <optional>

// One section of the catalogue: a category and its products, or, without a category, the
// products that have none the panel knows.
struct ShopSection {
  std::optional<ProductCategoryOut> category{};
  QList<ProductOut> products{};

  friend bool operator==(const ShopSection &, const ShopSection &) = default;
};

// The sections in the order the shop shows them: the categories by sort order, then by
// lower-cased name, each only with products; last "Sin categoría". A product whose category
// is not among `categories` (one deleted meanwhile, or every category when their list failed
// to load) goes under "Sin categoría" rather than out of sight: the banner counts it.
QList<ShopSection> buildShopSections(const QList<ProductOut> &products,
                                     const QList<ProductCategoryOut> &categories);

// Only the products of the category, or all of them without one.
QList<ProductOut> productsOfCategory(const QList<ProductOut> &products,
                                     const std::optional<QString> &categoryId);

// The active products that ran out and those that run low, over the whole catalogue.
struct StockCounts {
  int out = 0;
  int low = 0;

  friend bool operator==(const StockCounts &, const StockCounts &) = default;
};
StockCounts countStock(const QList<ProductOut> &products);
