#pragma once

#include "models/shop_records.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

// The fixed kinds of shop section, in the order the shop shows them, and how each is drawn.
enum class ProductKind { bebida, comida, kiosco, cafe, proShop, indumentaria, otros };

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

// Every kind, in order.
const QList<ProductKind> &allProductKinds();

// Exactly the wire value of a kind; any other text, and none, give `otros`.
ProductKind productKindFromWire(const std::optional<QString> &value);
QString productKindWireValue(ProductKind kind);

const ProductKindStyle &productKindStyle(ProductKind kind);
const ProductKindStyle &productKindStyleFromWire(const std::optional<QString> &value);

// The kind a product's name suggests, by keywords tested as plain substrings of the lower-cased
// text, accents as typed.
ProductKind inferKindFromText(const QString &text);

// The product's category decides when it is in the list (even when its kind is unknown);
// otherwise the product's name.
const ProductKindStyle &productStyleForProduct(const ProductOut &product,
                                               const QList<ProductCategoryOut> &categories);
