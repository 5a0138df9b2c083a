/*
 * Filters the shop's lists and picks the texts and controls that go with them. The functions keep
 * no state and change none of their inputs, so the result depends only on the lists, category and
 * query passed in.
 */
#include "screens/tabs/product_catalog.h"

#include "core/format/money_format.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int productsWithoutSearch = 6;
constexpr int categoriesForChips = 2;

qsizetype activeCount(const QList<ProductOut> &products) {
  return std::count_if(products.begin(), products.end(),
                       [](const ProductOut &product) { return product.active; });
}

} // namespace

// The count is tested for presence before it is read. Counts of 0 and -1 are out of stock, 1 is
// not.
bool isOutOfStock(const ProductOut &product) {
  return product.stockQty && *product.stockQty <= 0;
}

QList<ProductCategoryOut> activeCategories(const QList<ProductCategoryOut> &categories) {
  QList<ProductCategoryOut> active;
  std::copy_if(categories.begin(), categories.end(), std::back_inserter(active),
               [](const ProductCategoryOut &category) { return category.active; });
  return active;
}

QList<ProductOut> visibleProducts(const QList<ProductOut> &products,
                                  const std::optional<QString> &categoryId, const QString &query) {
  // A query of spaces only becomes empty and filters nothing, while " Agua " finds "agua mineral".
  const QString needle = query.trimmed().toLower();
  QList<ProductOut> visible;
  for (const ProductOut &product : products) {
    if (!product.active || (categoryId && product.categoryId != categoryId) ||
        (!needle.isEmpty() && !product.name.toLower().contains(needle))) {
      continue;
    }
    visible.append(product);
  }
  return visible;
}

// Inactive products don't count: with 6 active ones the search stays hidden, with 7 it shows.
bool showsProductSearch(const QList<ProductOut> &products) {
  return activeCount(products) > productsWithoutSearch;
}

// Expects a list already reduced to active categories, as it only looks at the size.
bool showsCategoryChips(const QList<ProductCategoryOut> &active) {
  return active.size() >= categoriesForChips;
}

QString productSubtitle(const ProductOut &product) {
  if (isOutOfStock(product)) {
    return QStringLiteral("Sin stock");
  }
  QString text = formatMoneyCents(product.priceCents, product.currency);
  if (product.stockQty) {
    text +=
        QStringLiteral(" · ") + QString::number(*product.stockQty) + QStringLiteral(" en stock");
  }
  return text;
}

// Needs the unfiltered list: given an empty search result, it would report a shop without
// products.
QString noProductsText(const QList<ProductOut> &products) {
  if (activeCount(products) == 0) {
    return QStringLiteral("No hay productos en la tienda. Cargá productos o usá \"Otro consumo\".");
  }
  return QStringLiteral("Nada que coincida con la búsqueda.");
}
