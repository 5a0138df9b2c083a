/*
 * Gives access to one shared support repository through a provider.
 */
#pragma once

#include "core/state/state.h"
#include "repositories/support_repository.h"

#include <memory>

extern const Provider<std::shared_ptr<SupportRepository>> supportRepositoryProvider;
