#pragma once

#include "route_table.h"
#include "standin_state.h"

#include <QString>

// The club's shop: catalogue and categories of every kind, stock moved by restocks,
// adjustments, goods receipts and order cancellations (each leaving a stock movement),
// barcode look-up, bulk import with its refused rows, the reading of a photographed supplier
// invoice (a fixed set of lines) and players' orders with their statuses.
void addShopRoutes(ServiceRouteTable &routes, StandinState &state);
void seedShopDemo(StandinState &state, const QString &clubId);
