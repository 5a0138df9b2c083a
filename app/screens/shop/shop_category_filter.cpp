/*
 * Defines the shared filter state, which starts with no category.
 */
#include "screens/shop/shop_category_filter.h"

const StateProvider<std::optional<QString>>
    shopCategoryFilterProvider([](Ref &) { return std::optional<QString>(); },
                               Retention::autoDispose);
