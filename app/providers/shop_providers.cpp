/*
 * Builds the shop's repository on the authed HTTP client and derives the shop's reads from it,
 * each bound to a club by the club-scoped helpers.
 */
#include "providers/shop_providers.h"

#include "providers/club_scoped.h"
#include "providers/http_client_providers.h"

// Watching the client, not just reading it, makes a new client give a new repository.
const Provider<std::shared_ptr<ShopRepository>> shopRepositoryProvider([](Ref &ref) {
  return std::make_shared<ShopRepository>(ref.watch(authedHttpClientProvider));
});

const FutureProvider<QList<ProductOut>> storeProductsProvider =
    clubScopedProvider(shopRepositoryProvider, &ShopRepository::listProducts);

const FutureProvider<QList<ProductCategoryOut>> storeCategoriesProvider =
    clubScopedProvider(shopRepositoryProvider, &ShopRepository::listCategories);

const FutureProvider<std::optional<StoreInventoryOut>> storeInventoryProvider =
    clubScopedProvider(shopRepositoryProvider, &ShopRepository::getInventory);

// The key itself is optional, so none is a key like any other, with its own cached answer.
const FutureProviderFamily<QList<StoreOrderOut>, std::optional<QString>> storeOrdersProvider =
    clubScopedFamily<std::optional<QString>>(shopRepositoryProvider, &ShopRepository::listOrders);

const FutureProviderFamily<std::optional<StoreStatsOut>, int> storeStatsProvider =
    clubScopedFamily<int>(shopRepositoryProvider, &ShopRepository::getStoreStats,
                          Retention::autoDispose);
