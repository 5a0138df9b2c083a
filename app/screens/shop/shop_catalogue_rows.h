#pragma once

#include "models/shop_records.h"
#include "screens/shop/shop_texts.h"
#include "widgets/product_kind_style.h"

#include <QMetaType>
#include <QString>

#include <optional>

// What a product's tile of the catalogue shows, worked out once when the list changes.
struct ShopTileValues {
  ProductOut product{};
  ProductKindStyle style{};
  QString subtitle{};
  std::optional<StockBadge> badge{};
  QString price{};
  // Its place in its section's row of tiles, and how many tiles a row holds.
  int column = 0;
  int columns = 1;

  friend bool operator==(const ShopTileValues &a, const ShopTileValues &b) {
    return a.product == b.product && a.style == b.style && a.subtitle == b.subtitle &&
           a.price == b.price && a.column == b.column && a.columns == b.columns &&
           a.badge.has_value() == b.badge.has_value() &&
           (!a.badge || (a.badge->text == b.badge->text && a.badge->color == b.badge->color));
  }
};
Q_DECLARE_METATYPE(ShopTileValues)

// A section's header: the kind's square, the category's name and how many products it holds.
struct ShopSectionHeaderValues {
  QString title{};
  int count = 0;
  ProductKindStyle style{};
  // None for "Sin categoría".
  std::optional<QString> categoryId{};

  friend bool operator==(const ShopSectionHeaderValues &,
                         const ShopSectionHeaderValues &) = default;
};
Q_DECLARE_METATYPE(ShopSectionHeaderValues)
