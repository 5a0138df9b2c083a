#pragma once

#include "core/state/state.h"
#include "providers/club_scoped.h"
#include "providers/http_client_providers.h"
#include "repositories/shop_repository.h"

#include <QString>

#include <memory>
#include <optional>

// The shop's data. Writes that move stock (restock, adjustment, goods receipt, an order's new
// status) invalidate the product list and the inventory; a charge to a tab the product list.

inline const auto shopRepositoryProvider = Provider<std::shared_ptr<ShopRepository>>(
    [](Ref &ref) { return std::make_shared<ShopRepository>(ref.watch(authedHttpClientProvider)); });

inline const auto storeProductsProvider =
    clubScopedProvider(shopRepositoryProvider, &ShopRepository::listProducts);

inline const auto storeCategoriesProvider =
    clubScopedProvider(shopRepositoryProvider, &ShopRepository::listCategories);

inline const auto storeInventoryProvider =
    clubScopedProvider(shopRepositoryProvider, &ShopRepository::getInventory);

// Keyed by the status asked for; none for every order.
inline const auto storeOrdersProvider =
    clubScopedFamily<std::optional<QString>>(shopRepositoryProvider, &ShopRepository::listOrders);

// Keyed by the length of the period in days; released once no screen watches it.
inline const auto storeStatsProvider = clubScopedFamily<int>(
    shopRepositoryProvider, &ShopRepository::getStoreStats, Retention::autoDispose);
