/*
 * Turns a charge target and a line into a request, and afterwards finds which listed tab such a
 * charge belongs to by comparing the owner and the booking.
 */
#include "screens/common/consumo_target.h"

TabChargeInput chargeInputFor(const ConsumoTarget &target, const std::optional<QString> &tabId,
                              const ChargeLine &line) {
  TabChargeInput input{.name = line.name,
                       .qty = line.qty,
                       .productId = line.productId,
                       .unitPriceCents = line.unitPriceCents};
  // Returning here leaves the user, customer, booking and tournament unset, even when the target
  // has them.
  if (tabId) {
    input.tabId = tabId;
    return input;
  }
  input.userId = target.userId;
  // A user id outranks a name, so the two are never sent together.
  input.customerName = target.userId ? std::nullopt : target.customerName;
  input.bookingId = target.bookingId;
  input.tournamentId = target.tournamentId;
  return input;
}

std::optional<QString> tabOfTarget(const ConsumoTarget &target, const QList<TabSummaryOut> &tabs) {
  for (const TabSummaryOut &tab : tabs) {
    // Names match without regard to case or outer spaces: " Ana " finds "ana".
    const bool owner = target.userId
                           ? tab.userId == target.userId
                           : target.customerName && tab.customerName &&
                                 tab.customerName->trimmed().compare(target.customerName->trimmed(),
                                                                     Qt::CaseInsensitive) == 0;
    // A target without a booking accepts the owner's tab of any booking; the first match in the
    // list is returned.
    if (owner && (!target.bookingId || tab.bookingId == target.bookingId)) {
      return tab.id;
    }
  }
  return std::nullopt;
}
