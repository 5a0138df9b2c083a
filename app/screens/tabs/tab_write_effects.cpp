#include "screens/tabs/tab_write_effects.h"

#include "core/errors/exception_text.h"
#include "core/errors/service_answer.h"
#include "core/state/weak_container.h"
#include "providers/club_providers.h"
#include "providers/printer_providers.h"
#include "providers/shop_providers.h"
#include "providers/tabs_providers.h"
#include "screens/tabs/tab_detail_rules.h"

#include <QDebug>

namespace {

TicketTab ticketTabOf(const TabOut &tab) {
  TicketTab ticket{.displayName = tab.displayName,
                   .currency = tab.currency,
                   .totalCents = tab.totalCents,
                   .items = {}};
  for (const TabItemOut &item : tab.items) {
    ticket.items.append(
        TicketTabItem{.name = item.name, .qty = item.qty, .lineTotalCents = item.lineTotalCents});
  }
  return ticket;
}

// Started and left running: the printer's own queue reports what goes wrong with it.
QCoro::Task<> printPaymentTicket(std::shared_ptr<PrinterService> printer, QString method,
                                 qint64 amountCents, qint64 balanceLeftCents, TicketTab tab) {
  try {
    QCoro::Task<> printing =
        printer->printCobro(std::move(method), amountCents, balanceLeftCents, std::move(tab));
    co_await std::move(printing);
  } catch (...) {
    qWarning().noquote() << "[Printer] payment ticket not queued:"
                         << describeException(std::current_exception());
  }
}

void invalidatePaymentLists(const WeakContainer &container) {
  container.invalidate(openTabsProvider);
  container.invalidate(settledTodayTabsProvider);
  container.invalidate(revenueProvider);
}

} // namespace

std::function<void(std::exception_ptr)> reloadOpenTabsOnConflict(const WeakContainer &container) {
  return [container](std::exception_ptr error) {
    if (serviceStatus(error) == 409) {
      container.invalidate(openTabsProvider);
    }
  };
}

qint64 balanceLeftAfter(const TabOut &tab) {
  return tab.status == u"settled" ? 0 : balanceCents(tab);
}

LastingEffects<TabOut> settleEffects(const WeakContainer &container,
                                     std::shared_ptr<PrinterService> printer, QString method,
                                     qint64 settledCents, TabOut shown) {
  return LastingEffects<TabOut>{
      .succeeded =
          [container, printer, method, settledCents, ticket = ticketTabOf(shown)](const TabOut &) {
            invalidatePaymentLists(container);
            if (printer) {
              printPaymentTicket(printer, method, settledCents, 0, ticket);
            }
          },
      .failed = reloadOpenTabsOnConflict(container)};
}

LastingEffects<TabOut> partialPaymentEffects(const WeakContainer &container,
                                             std::shared_ptr<PrinterService> printer,
                                             QString method, qint64 amountCents) {
  return LastingEffects<TabOut>{
      .succeeded =
          [container, printer, method, amountCents](const TabOut &answer) {
            invalidatePaymentLists(container);
            if (printer) {
              printPaymentTicket(printer, method, amountCents, balanceLeftAfter(answer),
                                 ticketTabOf(answer));
            }
          },
      .failed = reloadOpenTabsOnConflict(container)};
}

LastingEffects<TabOut> stockReturnEffects(const WeakContainer &container) {
  return LastingEffects<TabOut>{.succeeded =
                                    [container](const TabOut &) {
                                      container.invalidate(openTabsProvider);
                                      container.invalidate(storeProductsProvider);
                                    },
                                .failed = reloadOpenTabsOnConflict(container)};
}

LastingEffects<TabOut> reopenEffects(const WeakContainer &container) {
  return LastingEffects<TabOut>{
      .succeeded = [container](const TabOut &) { invalidatePaymentLists(container); },
      .failed = {}};
}
