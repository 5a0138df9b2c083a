/*
 * Starts the inventory on all products, with a provider that disposes itself.
 */
#include "screens/shop/inventory_filter.h"

const StateProvider<InventoryFilter>
    inventoryFilterProvider([](Ref &) { return InventoryFilter::todos; }, Retention::autoDispose);
