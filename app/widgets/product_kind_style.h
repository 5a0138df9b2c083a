#pragma once

#include "models/product_kind.h"
#include "models/shop_records.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

// How each kind of shop section is drawn: its label, icon and two colours.
struct ProductKindStyle {
  ProductKind kind = ProductKind::otros;
  QString label{};
  // A Material icon name.
  QString icon{};
  // The icon and text.
  QColor accent{};
  // The chip or tile behind them: a pale tint of the accent.
  QColor background{};

  friend bool operator==(const ProductKindStyle &, const ProductKindStyle &) = default;
};

const ProductKindStyle &productKindStyle(ProductKind kind);
const ProductKindStyle &productKindStyleFromWire(const std::optional<QString> &value);

// The product's category decides when it is in the list (even when its kind is unknown);
// otherwise the product's name.
const ProductKindStyle &productStyleForProduct(const ProductOut &product,
                                               const QList<ProductCategoryOut> &categories);
