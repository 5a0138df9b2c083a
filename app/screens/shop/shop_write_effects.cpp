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
