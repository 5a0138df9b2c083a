#pragma once

#include "models/shop_records.h"
#include "screens/shop/shop_order_status.h"

#include <QMetaType>

// One order of the list as its card shows it, with the actions it offers.
struct ShopOrderCard {
  StoreOrderOut order;
  ShopOrderActions actions;

  friend bool operator==(const ShopOrderCard &, const ShopOrderCard &) = default;
};
Q_DECLARE_METATYPE(ShopOrderCard)

enum class ShopOrderAction { none, invoice, cancel, advance };
