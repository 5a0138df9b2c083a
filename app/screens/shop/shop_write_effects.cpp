/*
 * Marks the shop's cached lists stale after a write, either leaving them to reload or waiting
 * until they have been read again. The waiting versions reuse the plain ones, so both refresh the
 * same providers.
 */
#include "screens/shop/shop_write_effects.h"

#include "providers/shop_providers.h"

void reloadProductsAndInventory(const WeakContainer &container) {
  container.invalidate(storeProductsProvider);
  container.invalidate(storeInventoryProvider);
}

void reloadCategoriesAndProducts(const WeakContainer &container) {
  container.invalidate(storeCategoriesProvider);
  container.invalidate(storeProductsProvider);
}

// Both providers are invalidated before the first wait, so neither future is asked for ahead of
// its invalidation.
QCoro::Task<> readProductsAndInventoryAgain(WeakContainer container) {
  reloadProductsAndInventory(container);
  co_await container.future(storeProductsProvider);
  co_await container.future(storeInventoryProvider);
}

QCoro::Task<> readCategoriesAndProductsAgain(WeakContainer container) {
  reloadCategoriesAndProducts(container);
  co_await container.future(storeCategoriesProvider);
  co_await container.future(storeProductsProvider);
}
