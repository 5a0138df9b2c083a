/*
 * Looks up the label, icon and colours for a product kind in one fixed table. The public functions
 * differ only in how they arrive at a kind: given directly, parsed from a wire value, or worked
 * out from a product and its categories. They all end in rowOf() and return a reference into the
 * table, which lasts as long as the program, so nobody has to copy or free a style.
 */
#include "widgets/product_kind_style.h"

#include "core/theme/theme_tokens.h"

#include <array>

namespace {

struct KindRow {
  ProductKind kind;
  ProductKindStyle style;
};

QColor tokenColor(QRgb role) {
  return theme::color(role);
}

const std::array<KindRow, 7> &kindTable() {
  namespace k = theme::productKinds;
  // Built on the first call and kept, so the colours are resolved just once. The rows must follow
  // the numeric order of ProductKind, because rowOf() uses the enum value as the index and does
  // not compare the row's kind.
  static const std::array<KindRow, 7> table{{
      {ProductKind::bebida,
       {ProductKind::bebida, QStringLiteral("Bebidas"), QStringLiteral("local_drink"),
        tokenColor(k::bebidaAccent), tokenColor(k::bebidaBackground)}},
      {ProductKind::comida,
       {ProductKind::comida, QStringLiteral("Comida"), QStringLiteral("fastfood"),
        tokenColor(k::comidaAccent), tokenColor(k::comidaBackground)}},
      {ProductKind::kiosco,
       {ProductKind::kiosco, QStringLiteral("Kiosco"), QStringLiteral("storefront"),
        tokenColor(k::kioscoAccent), tokenColor(k::kioscoBackground)}},
      {ProductKind::cafe,
       {ProductKind::cafe, QStringLiteral("Café"), QStringLiteral("local_cafe"),
        tokenColor(k::cafeAccent), tokenColor(k::cafeBackground)}},
      {ProductKind::proShop,
       {ProductKind::proShop, QStringLiteral("Pro shop"), QStringLiteral("sports_tennis"),
        tokenColor(k::proShopAccent), tokenColor(k::proShopBackground)}},
      {ProductKind::indumentaria,
       {ProductKind::indumentaria, QStringLiteral("Indumentaria"), QStringLiteral("checkroom"),
        tokenColor(k::indumentariaAccent), tokenColor(k::indumentariaBackground)}},
      {ProductKind::otros,
       {ProductKind::otros, QStringLiteral("Otros"), QStringLiteral("category"),
        tokenColor(k::otrosAccent), tokenColor(k::otrosBackground)}},
  }};
  return table;
}

const KindRow &rowOf(ProductKind kind) {
  // at() throws std::out_of_range for a value beyond the seven rows, instead of reading past the
  // table.
  return kindTable().at(std::size_t(kind));
}

} // namespace

const ProductKindStyle &productKindStyle(ProductKind kind) {
  return rowOf(kind).style;
}

const ProductKindStyle &productKindStyleFromWire(const std::optional<QString> &value) {
  return productKindStyle(productKindFromWire(value));
}

const ProductKindStyle &productStyleForProduct(const ProductOut &product,
                                               const QList<ProductCategoryOut> &categories) {
  if (product.categoryId) {
    for (const ProductCategoryOut &category : categories) {
      if (category.id == *product.categoryId) {
        // The first category with a matching id ends the search. The name is consulted only when
        // the product has no category id or the list does not hold it.
        return productKindStyleFromWire(category.kind);
      }
    }
  }
  return productKindStyle(inferKindFromText(product.name));
}
