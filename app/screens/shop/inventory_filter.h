#pragma once

#include "core/state/state.h"

// Which products the inventory lists: all, those low or sold out, or the sold-out ones.
enum class InventoryFilter { todos, bajoStock, agotados };

// The inventory's chosen filter. It lives while the inventory is watched and starts again at
// every product when the page opens anew.
extern const StateProvider<InventoryFilter> inventoryFilterProvider;
