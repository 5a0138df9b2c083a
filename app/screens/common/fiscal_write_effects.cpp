/*
 * Supplies the callbacks that bring the fiscal documents up to date after a write, by invalidating
 * their provider.
 */
#include "screens/common/fiscal_write_effects.h"

#include "core/errors/service_answer.h"

const QString fiscalDocumentMayHaveBeenIssued =
    QStringLiteral("Puede que el comprobante se haya emitido: revisá la lista antes de volver a "
                   "intentarlo.");

void reloadFiscalDocuments(const WeakContainer &container) {
  container.invalidate(fiscalDocumentsProvider);
}

std::function<QCoro::Task<>()> readFiscalDocumentsAgain(WeakContainer container,
                                                        std::optional<FiscalDocumentsKey> shown) {
  // The captures live in this closure, not in the coroutine, so the std::function must outlive the
  // task it returns.
  return [container, shown]() -> QCoro::Task<> {
    reloadFiscalDocuments(container);
    // Awaited after the invalidation, so that the wait is for the new load.
    if (shown) {
      co_await container.future(fiscalDocumentsProvider(*shown));
    }
  };
}

std::function<void(std::exception_ptr)> reloadFiscalDocumentsOnConflict(WeakContainer container) {
  return [container](std::exception_ptr error) {
    if (serviceStatus(error) == 409) {
      reloadFiscalDocuments(container);
    }
  };
}
