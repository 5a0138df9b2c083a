/*
 * Builds the callbacks that run once a write on a tab has succeeded or failed. They capture copies
 * of what they need, so they do not depend on the sheet that started the write. A success
 * invalidates the shared lists the write touches, and a payment also starts its ticket. A failed
 * payment is sorted by its error: a lost answer reloads what a success would, and a 409 reloads
 * only the open tabs.
 */
#include "screens/tabs/tab_write_effects.h"

#include "core/errors/exception_text.h"
#include "core/errors/service_answer.h"
#include "core/state/weak_container.h"
#include "providers/club_providers.h"
#include "providers/printer_providers.h"
#include "providers/shop_providers.h"
#include "providers/tabs_providers.h"
#include "repositories/tabs_repository.h"
#include "screens/tabs/tab_detail_rules.h"

#include <QDebug>

namespace {

// Copies just what the ticket prints, so a print still running needs nothing from the tab record.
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
  // The callbacks do not await this task, so an exception leaving it would go unseen. It ends in
  // the log, and the payment's own result is untouched.
  try {
    QCoro::Task<> printing =
        printer->printCobro(std::move(method), amountCents, balanceLeftCents, std::move(tab));
    co_await std::move(printing);
  } catch (...) {
    qWarning().noquote() << "[Printer] payment ticket not queued:"
                         << describeException(std::current_exception());
  }
}

// Grouped because a payment or its reversal can move a tab between the open and settled lists and
// change the revenue; reloading just one would leave them disagreeing.
void invalidatePaymentLists(const WeakContainer &container) {
  container.invalidate(openTabsProvider);
  container.invalidate(settledTodayTabsProvider);
  container.invalidate(revenueProvider);
}

// A payment whose answer was lost changed the lists if it was made; a conflict changed none.
std::function<void(std::exception_ptr)> reloadPaymentListsIfTaken(const WeakContainer &container) {
  return [container](std::exception_ptr error) {
    if (answerMayHaveBeenTaken(error)) {
      invalidatePaymentLists(container);
    } else if (serviceStatus(error) == 409) {
      // Any other error falls past both branches and reloads nothing.
      container.invalidate(openTabsProvider);
    }
  };
}

// Started and left running after a settle whose answer was lost: the ticket prints only when
// the tab as the service now holds it is settled, so a retry the person is then not offered
// cannot print a second one.
QCoro::Task<> printIfSettled(std::shared_ptr<TabsRepository> tabs, QString clubId, QString tabId,
                             std::shared_ptr<PrinterService> printer, QString method,
                             qint64 settledCents, TicketTab ticket) {
  try {
    // A failed read counts as not knowing: the catch below ends without a ticket, just as a tab
    // that is not settled does.
    QCoro::Task<TabOut> reading = tabs->getTab(clubId, tabId);
    const TabOut now = co_await std::move(reading);
    if (now.status != u"settled") {
      co_return;
    }
  } catch (...) {
    qWarning().noquote() << "[Printer] settle of unknown outcome, no ticket:"
                         << describeException(std::current_exception());
    co_return;
  }
  // Zero is the balance left, since this point is reached only with the tab settled.
  QCoro::Task<> printing =
      printPaymentTicket(std::move(printer), std::move(method), settledCents, 0, std::move(ticket));
  co_await std::move(printing);
}

} // namespace

const QString tabWriteMayHaveBeenTaken =
    QStringLiteral("Puede que se haya registrado: revisá la cuenta antes de volver a cobrar.");

std::function<void(std::exception_ptr)> reloadOpenTabsOnConflict(const WeakContainer &container) {
  return [container](std::exception_ptr error) {
    if (serviceStatus(error) == 409 || answerMayHaveBeenTaken(error)) {
      container.invalidate(openTabsProvider);
    }
  };
}

// The status decides first: a settled tab owes nothing, whatever its amounts would give.
qint64 balanceLeftAfter(const TabOut &tab) {
  return tab.status == u"settled" ? 0 : balanceCents(tab);
}

LastingEffects<TabOut> settleEffects(const WeakContainer &container, QString clubId,
                                     std::shared_ptr<PrinterService> printer, QString method,
                                     qint64 settledCents, TabOut shown) {
  return LastingEffects<TabOut>{
      .succeeded =
          [container, printer, method, settledCents, ticket = ticketTabOf(shown)](const TabOut &) {
            invalidatePaymentLists(container);
            if (printer) {
              // The returned task is dropped on purpose: a QCoro task starts at once and keeps
              // running without its handle. Without a printer the lists still reload.
              printPaymentTicket(printer, method, settledCents, 0, ticket);
            }
          },
      .failed =
          [container, printer, method, settledCents, ticket = ticketTabOf(shown), clubId,
           tabId = shown.id](std::exception_ptr error) {
            reloadPaymentListsIfTaken(container)(error);
            // A 409 is not a lost answer, so it neither reads the tab again nor prints.
            if (printer && answerMayHaveBeenTaken(error)) {
              printIfSettled(container.read(tabsRepositoryProvider), clubId, tabId, printer, method,
                             settledCents, ticket);
            }
          }};
}

LastingEffects<TabOut> partialPaymentEffects(const WeakContainer &container,
                                             std::shared_ptr<PrinterService> printer,
                                             QString method, qint64 amountCents) {
  return LastingEffects<TabOut>{
      .succeeded =
          [container, printer, method, amountCents](const TabOut &answer) {
            invalidatePaymentLists(container);
            if (printer) {
              // Unlike a settle, this ticket needs the answer for the balance left. If the payment
              // closed the tab and the answer says settled, it prints 0.
              printPaymentTicket(printer, method, amountCents, balanceLeftAfter(answer),
                                 ticketTabOf(answer));
            }
          },
      .failed = reloadPaymentListsIfTaken(container)};
}

LastingEffects<TabOut> stockReturnEffects(const WeakContainer &container) {
  return LastingEffects<TabOut>{.succeeded =
                                    [container](const TabOut &) {
                                      // Both reload because the tab's amount and the products'
                                      // stock change together.
                                      container.invalidate(openTabsProvider);
                                      container.invalidate(storeProductsProvider);
                                    },
                                .failed = reloadOpenTabsOnConflict(container)};
}

LastingEffects<TabOut> reopenEffects(const WeakContainer &container) {
  // Reopening undoes a settle, so it reloads the same three lists.
  return LastingEffects<TabOut>{
      .succeeded = [container](const TabOut &) { invalidatePaymentLists(container); },
      .failed = {}};
}
