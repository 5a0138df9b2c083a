/*
 * Builds the handlers that run once a charge has succeeded, failed or lost its answer. Success
 * invalidates the affected lists through the container, then starts the kitchen ticket as a
 * coroutine of its own that logs its errors. The success handler captures copies of what it needs,
 * so it holds no reference to the caller's variables.
 */
#include "screens/tabs/charge_effects.h"

#include "core/errors/exception_text.h"
#include "core/state/weak_container.h"
#include "providers/printer_providers.h"
#include "providers/shop_providers.h"
#include "providers/tabs_providers.h"
#include "screens/tabs/tab_write_effects.h"

#include <QDebug>

namespace {

// Started and left running: the printer's own queue reports what goes wrong with it.
QCoro::Task<> printKitchenTicket(std::shared_ptr<PrinterService> printer, QString tabLabel,
                                 QString itemName, int quantity, std::optional<QString> note) {
  // Nobody awaits this coroutine, so an exception leaving it would reach no one. The block covers
  // both the call and the wait.
  try {
    QCoro::Task<> printing =
        printer->printComanda(std::move(tabLabel), std::move(itemName), quantity, std::move(note));
    co_await std::move(printing);
  } catch (...) {
    qWarning().noquote() << "[Printer] kitchen ticket not queued:"
                         << describeException(std::current_exception());
  }
}

} // namespace

LastingEffects<TabOut> chargeEffects(const WeakContainer &container,
                                     std::shared_ptr<PrinterService> printer, ChargeLine line,
                                     std::optional<QString> note) {
  return LastingEffects<TabOut>{.succeeded =
                                    [container, printer, line, note](const TabOut &tab) {
                                      container.invalidate(openTabsProvider);
                                      // A line without a product id leaves the product list as it
                                      // is.
                                      if (line.productId) {
                                        container.invalidate(storeProductsProvider);
                                      }
                                      if (printer) {
                                        // The returned task is dropped: a QCoro task starts at
                                        // once and runs on without its handle, and the by-value
                                        // parameters keep the printer and texts alive meanwhile.
                                        printKitchenTicket(printer, tab.displayName, line.name,
                                                           line.qty, note);
                                      }
                                    },
                                .failed = reloadOpenTabsOnConflict(container),
                                // The sheet or dialog that charged reads the tab again itself;
                                // the products' stock is read again here.
                                .maybeTaken = readAgain(container, storeProductsProvider)};
}
