#pragma once

#include "core/state/weak_container.h"
#include "core/ui/lasting_action.h"

// What every write that changes a product's stock or its place in the catalogue does once the
// service took it, whether or not its page or sheet is still open: the products and the
// inventory load again.
void reloadProductsAndInventory(const WeakContainer &container);

template <class T> LastingEffects<T> productsReloadEffects(WeakContainer container) {
  return LastingEffects<T>{
      .succeeded = [container](const T &) { reloadProductsAndInventory(container); }};
}

// A category created, changed or deleted: the categories and the products (which name theirs)
// load again.
void reloadCategoriesAndProducts(const WeakContainer &container);

template <class T> LastingEffects<T> categoriesReloadEffects(WeakContainer container) {
  return LastingEffects<T>{
      .succeeded = [container](const T &) { reloadCategoriesAndProducts(container); }};
}
