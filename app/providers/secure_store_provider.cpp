/*
 * Builds the store without reading another provider, so no change elsewhere rebuilds it.
 */
#include "providers/secure_store_provider.h"

const Provider<std::shared_ptr<SecureStore>> secureStoreProvider([](Ref &) {
  return std::make_shared<SecureStore>();
});
