/*
 * Picks one stock state by ordered checks: quantity 0 with threshold 5 is out, since emptiness is
 * tested before low.
 */
#include "models/stock_state.h"

StockState stockStateOf(const ProductOut &product) {
  if (!product.stockQty)
    return StockState::unlimited;
  if (*product.stockQty <= 0)
    return StockState::out;
  if (product.lowStockThreshold && *product.stockQty <= *product.lowStockThreshold)
    return StockState::low;
  return StockState::normal;
}
