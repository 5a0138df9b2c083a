#pragma once

#include "core/state/state.h"

#include <QString>

#include <optional>

// The category the catalogue shows, none for all. It lives while the shop is watched (its
// child pages above it included) and starts again at all categories when the shop opens anew.
extern const StateProvider<std::optional<QString>> shopCategoryFilterProvider;
