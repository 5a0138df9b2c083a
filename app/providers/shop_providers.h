#pragma once

#include "core/state/state.h"
#include "models/shop_records.h"
#include "repositories/shop_repository.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// The shop's data. Writes that move stock (restock, adjustment, goods receipt, an order's new
// status) invalidate the product list and the inventory; a charge to a tab the product list.

extern const Provider<std::shared_ptr<ShopRepository>> shopRepositoryProvider;

extern const FutureProvider<QList<ProductOut>> storeProductsProvider;

extern const FutureProvider<QList<ProductCategoryOut>> storeCategoriesProvider;

extern const FutureProvider<std::optional<StoreInventoryOut>> storeInventoryProvider;

// Keyed by the status asked for; none for every order.
extern const FutureProviderFamily<QList<StoreOrderOut>, std::optional<QString>> storeOrdersProvider;

// Keyed by the length of the period in days; released once no screen watches it.
extern const FutureProviderFamily<std::optional<StoreStatsOut>, int> storeStatsProvider;
