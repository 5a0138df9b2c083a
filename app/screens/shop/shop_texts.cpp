/*
 * Turns product records and stock counts into the Spanish phrases the shop's pages show. The
 * banner and the tile's subtitle collect their parts in a list and join them at the end, so a part
 * that does not apply leaves no stray separator. The badge pairs its words with a colour from
 * shop_style.
 */
#include "screens/shop/shop_texts.h"

#include "core/format/money_format.h"
#include "models/stock_state.h"
#include "screens/shop/shop_style.h"

#include <QStringList>

QString lowStockBannerText(const StockCounts &counts) {
  QStringList parts;
  if (counts.out == 1) {
    parts << QStringLiteral("1 producto agotado");
  } else if (counts.out > 1) {
    parts << QString::number(counts.out) + QStringLiteral(" productos agotados");
  }
  // With out = 1 and low = 3 the parts join as "1 producto agotado · 3 con stock bajo".
  if (counts.low > 0) {
    parts << QString::number(counts.low) + QStringLiteral(" con stock bajo");
  }
  if (parts.isEmpty()) {
    return QString();
  }
  return parts.join(QStringLiteral(" · ")) +
         QStringLiteral(". Reponé stock para no perder ventas.");
}

QString shopTileSubtitle(const ProductOut &product) {
  QStringList parts;
  // A quantity of 0 still reads "Stock: 0"; only an absent quantity reads as unlimited.
  parts << (product.stockQty ? QStringLiteral("Stock: ") + QString::number(*product.stockQty)
                             : QStringLiteral("Stock ilimitado"));
  if (product.costCents) {
    parts << QStringLiteral("Costo ") + formatMoneyCents(*product.costCents);
  }
  // An offer needs a price strictly below the compared one; equal prices add nothing.
  if (product.compareAtPriceCents && product.priceCents < *product.compareAtPriceCents) {
    parts << QStringLiteral("Oferta");
  }
  if (product.isFeatured) {
    parts << QStringLiteral("Destacado");
  }
  if (!product.active) {
    parts << QStringLiteral("Inactivo");
  }
  return parts.join(QStringLiteral(" · "));
}

std::optional<StockBadge> stockBadgeOf(const ProductOut &product) {
  switch (stockStateOf(product)) {
  case StockState::out:
    return StockBadge{QStringLiteral("Agotado"), shop_style::outOfStock};
  case StockState::low:
    return StockBadge{QStringLiteral("Stock bajo"), shop_style::lowStock};
  case StockState::unlimited:
  case StockState::normal:
    break;
  }
  return std::nullopt;
}

QString productDeleteQuestion(const QString &name) {
  return QStringLiteral("¿Eliminar \"") + name +
         QStringLiteral("\"? Los pedidos viejos conservan el detalle.");
}

QString categoryDeleteQuestion(const QString &name) {
  return QStringLiteral("¿Eliminar la categoría \"") + name +
         QStringLiteral("\"? Sus productos quedan sin categoría.");
}
