#pragma once

#include <QList>
#include <QString>

#include <optional>

// The fixed kinds of shop section, in the order the shop shows them. A category carries its
// kind as a lower-case wire value; how each kind is drawn is the widgets' business.
enum class ProductKind { bebida, comida, kiosco, cafe, proShop, indumentaria, otros };

// Every kind, in order.
const QList<ProductKind> &allProductKinds();

// Exactly the wire value of a kind; any other text, and none, give `otros`.
ProductKind productKindFromWire(const std::optional<QString> &value);
QString productKindWireValue(ProductKind kind);

// The kind a product's name suggests, by keywords tested as plain substrings of the lower-cased
// text, accents as typed.
ProductKind inferKindFromText(const QString &text);
