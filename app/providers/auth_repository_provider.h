/*
 * Hands out one AuthRepository as a shared_ptr to whoever asks.
 */
#pragma once

#include "core/state/state.h"
#include "repositories/auth_repository.h"

#include <memory>

extern const Provider<std::shared_ptr<AuthRepository>> authRepositoryProvider;
