#pragma once

#include "core/state/state.h"
#include "core/storage/secure_store.h"

#include <memory>

// The one SecureStore of the process, over the platform's secure storage. Tests override it
// with a store over an in-memory storage.
extern const Provider<std::shared_ptr<SecureStore>> secureStoreProvider;
