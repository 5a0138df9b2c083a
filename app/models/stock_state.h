#pragma once

#include "models/shop_records.h"

// Where a product's stock stands. Every screen that warns about stock asks this one rule, so
// the day view's alert and the shop never disagree on what "low" is.
enum class StockState {
  // The stock is not tracked: it never runs out.
  unlimited,
  // Nothing left to sell (0 or less).
  out,
  // At least one unit and no more than the product's threshold.
  low,
  normal,
};

StockState stockStateOf(const ProductOut &product);
