#pragma once

#include "core/state/weak_container.h"
#include "core/ui/lasting_action.h"

// What every write that changes a product's stock or its place in the catalogue does once the
// service took it, whether or not its page or sheet is still open: the products and the
// inventory load again.
void reloadProductsAndInventory(const WeakContainer &container);

// The same when the write may have been taken: its page waits for both before it offers the
// write again.
QCoro::Task<> readProductsAndInventoryAgain(WeakContainer container);

template <class T> LastingEffects<T> productsReloadEffects(WeakContainer container) {
  return LastingEffects<T>{
      .succeeded = [container](const T &) { reloadProductsAndInventory(container); },
      .maybeTaken = [container] { return readProductsAndInventoryAgain(container); }};
}

// A category created, changed or deleted: the categories and the products (which name theirs)
// load again.
void reloadCategoriesAndProducts(const WeakContainer &container);

QCoro::Task<> readCategoriesAndProductsAgain(WeakContainer container);

template <class T> LastingEffects<T> categoriesReloadEffects(WeakContainer container) {
  return LastingEffects<T>{
      .succeeded = [container](const T &) { reloadCategoriesAndProducts(container); },
      .maybeTaken = [container] { return readCategoriesAndProductsAgain(container); }};
}
