#include "screens/common/consumo_target.h"

TabChargeInput chargeInputFor(const ConsumoTarget &target, const std::optional<QString> &tabId,
                              const ChargeLine &line) {
  TabChargeInput input{.name = line.name,
                       .qty = line.qty,
                       .productId = line.productId,
                       .unitPriceCents = line.unitPriceCents};
  if (tabId) {
    input.tabId = tabId;
    return input;
  }
  input.userId = target.userId;
  input.customerName = target.userId ? std::nullopt : target.customerName;
  input.bookingId = target.bookingId;
  input.tournamentId = target.tournamentId;
  return input;
}
