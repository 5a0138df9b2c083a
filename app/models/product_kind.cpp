/*
 * Translates shop section kinds to and from their wire texts and guesses a kind from a product's
 * name. One table of kinds and texts serves both directions and the list of kinds, while the guess
 * uses separate keyword groups. Reading a wire text and guessing both fall back to otros.
 */
#include "models/product_kind.h"

#include <QStringList>

#include <array>
#include <utility>

namespace {

// Rows must stand in the enum's order, since productKindWireValue uses the enum's number as the
// index: proShop is 4 and finds "pro_shop" in the fifth row. A new kind needs a row here and a
// larger array size.
const std::array<std::pair<ProductKind, const char *>, 7> &wireTable() {
  static const std::array<std::pair<ProductKind, const char *>, 7> table{{
      {ProductKind::bebida, "bebida"},
      {ProductKind::comida, "comida"},
      {ProductKind::kiosco, "kiosco"},
      {ProductKind::cafe, "cafe"},
      {ProductKind::proShop, "pro_shop"},
      {ProductKind::indumentaria, "indumentaria"},
      {ProductKind::otros, "otros"},
  }};
  return table;
}

// Tested in this order: a "pelota" of the pro shop is not a drink, a "mate" not a snack.
const QList<std::pair<ProductKind, QStringList>> &keywordGroups() {
  static const QList<std::pair<ProductKind, QStringList>> groups{
      {ProductKind::proShop, {"pelota", "paleta", "pala", "grip", "overgrip", "raqueta"}},
      {ProductKind::cafe, {"cafe", "café", "mate", "capuchino", "cortado", "infusion", "infusión"}},
      {ProductKind::bebida,
       {"cerveza", "birra", "vino", "fernet", "bebida", "agua", "gaseosa", "gatorade", "powerade",
        "cola", "jugo", "energi", "isotonic", "refresco", "soda"}},
      {ProductKind::indumentaria,
       {"remera", "gorra", "medias", "toalla", "muñequera", "muequera", "bolso", "mochila",
        "indumentaria", "short", "buzo", "accesorio"}},
      {ProductKind::kiosco,
       {"alfajor", "chocolate", "caramelo", "chicle", "golosina", "kiosco", "quiosco"}},
      {ProductKind::comida,
       {"snack", "barra", "cereal", "galleta", "comida", "sandwich", "sándwich", "fruta", "papas",
        "hamburguesa", "pizza", "tostado"}},
  };
  return groups;
}

} // namespace

const QList<ProductKind> &allProductKinds() {
  static const QList<ProductKind> kinds = [] {
    QList<ProductKind> all;
    for (const auto &[kind, wire] : wireTable()) {
      all.append(kind);
    }
    return all;
  }();
  return kinds;
}

// Case counts: "pro_shop" gives proShop, "Pro_Shop" gives otros.
ProductKind productKindFromWire(const std::optional<QString> &value) {
  if (value) {
    for (const auto &[kind, wire] : wireTable()) {
      if (*value == QLatin1StringView(wire)) {
        return kind;
      }
    }
  }
  return ProductKind::otros;
}

QString productKindWireValue(ProductKind kind) {
  return QString::fromLatin1(wireTable().at(std::size_t(kind)).second);
}

ProductKind inferKindFromText(const QString &text) {
  const QString lower = text.toLower();
  // The first group with a hit wins: "Barra de cafe" is cafe, because that group is tried before
  // comida with its "barra".
  for (const auto &[kind, keywords] : keywordGroups()) {
    for (const QString &keyword : keywords) {
      if (lower.contains(keyword)) {
        return kind;
      }
    }
  }
  return ProductKind::otros;
}
