#pragma once

#include "core/ui/lasting_action.h"
#include "models/tab_records.h"

#include <QString>

#include <exception>
#include <functional>
#include <memory>

class PrinterService;
class WeakContainer;

// What each write on a tab changes beyond its sheet, done when the service answers even if the
// sheet was closed meanwhile: the shared lists reload, and a payment's ticket goes to the
// printer without the payment waiting for it.

// What a sheet says after a write on a tab whose answer was lost, once it read the tab again.
extern const QString tabWriteMayHaveBeenTaken;

// A 409 means the tab changed elsewhere, and a write whose answer was lost may have been made:
// either way the open tabs are stale.
std::function<void(std::exception_ptr)> reloadOpenTabsOnConflict(const WeakContainer &container);

// The whole balance paid: the ticket lists the tab as the person saw it before paying. When the
// answer was lost, the tab is read again and the ticket prints if that read shows it settled.
LastingEffects<TabOut> settleEffects(const WeakContainer &container, QString clubId,
                                     std::shared_ptr<PrinterService> printer, QString method,
                                     qint64 settledCents, TabOut shown);
// A payment on account: the ticket lists the tab as the service answered it. A lost answer
// reloads the lists the payment would change.
LastingEffects<TabOut> partialPaymentEffects(const WeakContainer &container,
                                             std::shared_ptr<PrinterService> printer,
                                             QString method, qint64 amountCents);
// Voiding the tab or taking a line off puts the products' units back in stock.
LastingEffects<TabOut> stockReturnEffects(const WeakContainer &container);
// A settled tab open again: its payment no longer counts in the day's takings.
LastingEffects<TabOut> reopenEffects(const WeakContainer &container);

// What is still owed after a payment answered with `tab`.
qint64 balanceLeftAfter(const TabOut &tab);
