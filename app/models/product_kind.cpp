#include "models/product_kind.h"

#include "core/theme/theme_tokens.h"

#include <QStringList>

#include <array>
#include <utility>

namespace {

struct KindRow {
  ProductKind kind;
  const char *wire;
  ProductKindStyle style;
};

QColor tokenColor(QRgb role) {
  return theme::color(role);
}

const std::array<KindRow, 7> &kindTable() {
  namespace k = theme::productKinds;
  static const std::array<KindRow, 7> table{{
      {ProductKind::bebida,
       "bebida",
       {ProductKind::bebida, QStringLiteral("Bebidas"), QStringLiteral("local_drink"),
        tokenColor(k::bebidaAccent), tokenColor(k::bebidaBackground)}},
      {ProductKind::comida,
       "comida",
       {ProductKind::comida, QStringLiteral("Comida"), QStringLiteral("fastfood"),
        tokenColor(k::comidaAccent), tokenColor(k::comidaBackground)}},
      {ProductKind::kiosco,
       "kiosco",
       {ProductKind::kiosco, QStringLiteral("Kiosco"), QStringLiteral("storefront"),
        tokenColor(k::kioscoAccent), tokenColor(k::kioscoBackground)}},
      {ProductKind::cafe,
       "cafe",
       {ProductKind::cafe, QStringLiteral("Café"), QStringLiteral("local_cafe"),
        tokenColor(k::cafeAccent), tokenColor(k::cafeBackground)}},
      {ProductKind::proShop,
       "pro_shop",
       {ProductKind::proShop, QStringLiteral("Pro shop"), QStringLiteral("sports_tennis"),
        tokenColor(k::proShopAccent), tokenColor(k::proShopBackground)}},
      {ProductKind::indumentaria,
       "indumentaria",
       {ProductKind::indumentaria, QStringLiteral("Indumentaria"), QStringLiteral("checkroom"),
        tokenColor(k::indumentariaAccent), tokenColor(k::indumentariaBackground)}},
      {ProductKind::otros,
       "otros",
       {ProductKind::otros, QStringLiteral("Otros"), QStringLiteral("category"),
        tokenColor(k::otrosAccent), tokenColor(k::otrosBackground)}},
  }};
  return table;
}

const KindRow &rowOf(ProductKind kind) {
  return kindTable().at(std::size_t(kind));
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
    for (const KindRow &row : kindTable()) {
      all.append(row.kind);
    }
    return all;
  }();
  return kinds;
}

ProductKind productKindFromWire(const std::optional<QString> &value) {
  if (value) {
    for (const KindRow &row : kindTable()) {
      if (*value == QLatin1StringView(row.wire)) {
        return row.kind;
      }
    }
  }
  return ProductKind::otros;
}

QString productKindWireValue(ProductKind kind) {
  return QString::fromLatin1(rowOf(kind).wire);
}

const ProductKindStyle &productKindStyle(ProductKind kind) {
  return rowOf(kind).style;
}

const ProductKindStyle &productKindStyleFromWire(const std::optional<QString> &value) {
  return productKindStyle(productKindFromWire(value));
}

ProductKind inferKindFromText(const QString &text) {
  const QString lower = text.toLower();
  for (const auto &[kind, keywords] : keywordGroups()) {
    for (const QString &keyword : keywords) {
      if (lower.contains(keyword)) {
        return kind;
      }
    }
  }
  return ProductKind::otros;
}

const ProductKindStyle &productStyleForProduct(const ProductOut &product,
                                               const QList<ProductCategoryOut> &categories) {
  if (product.categoryId) {
    for (const ProductCategoryOut &category : categories) {
      if (category.id == *product.categoryId) {
        return productKindStyleFromWire(category.kind);
      }
    }
  }
  return productKindStyle(inferKindFromText(product.name));
}
