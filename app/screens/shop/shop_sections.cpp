/*
 * Turns flat product and category lists into what the catalogue shows: ordered sections, one
 * category's products, and counts of stock trouble. Each function works only from its arguments
 * and returns a new value. Sections take three steps: collect the known ids, group the products by
 * id, then walk the sorted categories and pick up each group.
 */
#include "screens/shop/shop_sections.h"

#include "models/stock_state.h"

#include <QHash>
#include <QSet>

#include <algorithm>

QList<ShopSection> buildShopSections(const QList<ProductOut> &products,
                                     const QList<ProductCategoryOut> &categories) {
  QSet<QString> known;
  for (const ProductCategoryOut &category : categories) {
    known.insert(category.id);
  }
  // The hash has no order of its own: the sorted categories give the sections theirs, while
  // products keep their incoming order inside each group.
  QHash<QString, QList<ProductOut>> grouped;
  QList<ProductOut> uncategorised;
  for (const ProductOut &product : products) {
    if (product.categoryId && known.contains(*product.categoryId)) {
      grouped[*product.categoryId].append(product);
    } else {
      uncategorised.append(product);
    }
  }
  // Sort orders 2 "Bebidas", 1 "Ropa" and 1 "accesorios" come out as accesorios, Ropa, Bebidas;
  // full ties keep their incoming order.
  QList<ProductCategoryOut> ordered = categories;
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const ProductCategoryOut &a, const ProductCategoryOut &b) {
                     if (a.sortOrder != b.sortOrder) {
                       return a.sortOrder < b.sortOrder;
                     }
                     // Plain code order: an accented first letter sorts after z.
                     return a.name.toLower() < b.name.toLower();
                   });
  QList<ShopSection> sections;
  QSet<QString> emitted;
  for (const ProductCategoryOut &category : ordered) {
    const auto group = grouped.constFind(category.id);
    // Two categories of one id would show their products twice.
    if (group == grouped.cend() || emitted.contains(category.id)) {
      continue;
    }
    emitted.insert(category.id);
    sections.append(ShopSection{category, *group});
  }
  if (!uncategorised.isEmpty()) {
    sections.append(ShopSection{std::nullopt, uncategorised});
  }
  return sections;
}

QList<ProductOut> productsOfCategory(const QList<ProductOut> &products,
                                     const std::optional<QString> &categoryId) {
  if (!categoryId) {
    return products;
  }
  QList<ProductOut> kept;
  for (const ProductOut &product : products) {
    // categoryId holds a value here, so a product without a category never matches.
    if (product.categoryId == categoryId) {
      kept.append(product);
    }
  }
  return kept;
}

StockCounts countStock(const QList<ProductOut> &products) {
  StockCounts counts;
  for (const ProductOut &product : products) {
    if (!product.active) {
      continue;
    }
    const StockState state = stockStateOf(product);
    // Each comparison adds 1 or 0, and a product has one state, so it raises at most one count.
    counts.out += state == StockState::out;
    counts.low += state == StockState::low;
  }
  return counts;
}
