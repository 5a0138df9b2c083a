/*
 * Decides which products the inventory shows, in what order, and the texts beside them. The
 * ranking of stock states serves both the filter and the sort, so the two agree on what counts as
 * sold out or low. The tag is derived from the same state, while the chip counts come from the
 * totals in the inventory record, not from the filtered list.
 */
#include "screens/shop/inventory_rows.h"

#include "core/format/money_format.h"
#include "models/stock_state.h"
#include "screens/shop/shop_style.h"

#include <algorithm>

namespace {

// Lower ranks come first: 0 is sold out, 1 is low, and 2 covers normal and unlimited stock alike.
int rankOf(const ProductOut &product) {
  switch (stockStateOf(product)) {
  case StockState::out:
    return 0;
  case StockState::low:
    return 1;
  case StockState::unlimited:
  case StockState::normal:
    break;
  }
  return 2;
}

bool passes(const ProductOut &product, InventoryFilter filter) {
  switch (filter) {
  case InventoryFilter::todos:
    return true;
  case InventoryFilter::bajoStock:
    // Sold-out products pass too, since ranks 0 and 1 are both below 2.
    return rankOf(product) < 2;
  case InventoryFilter::agotados:
    return rankOf(product) == 0;
  }
  return true;
}

QString counted(const QString &label, int count) {
  // A count of zero leaves the label bare, without "(0)".
  return count >= 1 ? label + QStringLiteral(" (") + QString::number(count) + QStringLiteral(")")
                    : label;
}

} // namespace

QList<ProductOut> inventoryProducts(const QList<ProductOut> &products, InventoryFilter filter) {
  QList<ProductOut> shown;
  for (const ProductOut &product : products) {
    if (passes(product, filter)) {
      shown.append(product);
    }
  }
  // Rank decides before the name, so a sold-out "Zumo" precedes an "Agua" in normal stock. Names
  // differing only in case compare equal and keep their incoming order.
  std::stable_sort(shown.begin(), shown.end(), [](const ProductOut &a, const ProductOut &b) {
    const int rankA = rankOf(a);
    const int rankB = rankOf(b);
    if (rankA != rankB) {
      return rankA < rankB;
    }
    // Plain character-code order of the lower-cased names, as the service's lists sort.
    return a.name.toLower() < b.name.toLower();
  });
  return shown;
}

QString inventoryStockLine(const ProductOut &product) {
  // No quantity means unlimited stock, for which no total worth can be worked out.
  if (!product.stockQty) {
    return QStringLiteral("Stock ∞ · Valor —");
  }
  // Holds cost times units in whole cents: 1500 cents by 4 units gives 6000. A product without a
  // cost counts as 0.
  qint64 value = 0;
  // A product's worth that does not fit is said so rather than shown wrapped.
  const QString worth =
      __builtin_mul_overflow(product.costCents.value_or(0), qint64(*product.stockQty), &value)
          ? QStringLiteral("Monto fuera de rango")
          : formatMoneyCents(value, product.currency);
  return QStringLiteral("Stock ") + QString::number(*product.stockQty) +
         QStringLiteral(" · Valor ") + worth;
}

std::optional<StockBadge> inventoryTagOf(const ProductOut &product) {
  switch (stockStateOf(product)) {
  case StockState::out:
    return StockBadge{QStringLiteral("Agotado"), shop_style::outOfStock};
  case StockState::low:
    return StockBadge{QStringLiteral("Bajo"), shop_style::lowStock};
  case StockState::unlimited:
  case StockState::normal:
    break;
  }
  return std::nullopt;
}

QString inventoryChipText(InventoryFilter filter, const StoreInventoryOut &inventory) {
  switch (filter) {
  case InventoryFilter::todos:
    return QStringLiteral("Todos");
  case InventoryFilter::bajoStock:
    // The two totals are added because this filter also lists sold-out products: 4 low and 2 sold
    // out give "Bajo stock (6)".
    return counted(QStringLiteral("Bajo stock"),
                   inventory.lowStockCount + inventory.outOfStockCount);
  case InventoryFilter::agotados:
    return counted(QStringLiteral("Agotados"), inventory.outOfStockCount);
  }
  return QString();
}
