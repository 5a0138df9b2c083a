#pragma once

#include "models/shop_records.h"
#include "screens/shop/inventory_filter.h"
#include "screens/shop/shop_texts.h"

#include <QList>
#include <QString>

#include <optional>

// The inventory's products in the order it lists them: sold out first, then low, then the
// rest (untracked ones among them), each group by lower-cased name; only those the filter
// keeps.
QList<ProductOut> inventoryProducts(const QList<ProductOut> &products, InventoryFilter filter);

// "Stock 5 · Valor $ 3.000", "Stock ∞ · Valor —": the units and their worth at cost.
QString inventoryStockLine(const ProductOut &product);

// "Agotado" or "Bajo", or none for a product whose stock is fine or not tracked.
std::optional<StockBadge> inventoryTagOf(const ProductOut &product);

// The chips' words, with the service's counts: "Bajo stock (3)", "Agotados (1)", or the bare
// labels when there is nothing to count.
QString inventoryChipText(InventoryFilter filter, const StoreInventoryOut &inventory);
