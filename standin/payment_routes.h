#pragma once

#include "route_table.h"
#include "standin_state.h"

// The payments the club received, the day's transfer activity, and confirming or rejecting
// a payment (a deposit in cash or a transfer whose proof arrived). A payment is addressed by
// its id alone; only a managing member of the payment's own club may settle it.
void addPaymentRoutes(ServiceRouteTable &routes, StandinState &state);
