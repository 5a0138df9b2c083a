#pragma once

#include "core/state/weak_container.h"
#include "core/ui/lasting_action.h"
#include "providers/fiscal_document_providers.h"

#include <QString>

#include <exception>
#include <functional>

// What every write that issues, voids or fixes a fiscal document changes beyond its page, done
// whether or not the page is still open: the documents load again. A write whose answer was
// lost may have issued a document at ARCA, so the period shown is read again before the
// document offers anything more; a refusal because the document changed elsewhere reloads it.

// What a page says after such a write, once the documents were read again.
extern const QString fiscalDocumentMayHaveBeenIssued;

void reloadFiscalDocuments(const WeakContainer &container);
// The documents thrown away, then the period `shown` awaited (a write from elsewhere than the
// documents' page waits for none).
std::function<QCoro::Task<>()> readFiscalDocumentsAgain(WeakContainer container,
                                                        std::optional<FiscalDocumentsKey> shown);
std::function<void(std::exception_ptr)> reloadFiscalDocumentsOnConflict(WeakContainer container);

template <class T>
LastingEffects<T> fiscalDocumentEffects(WeakContainer container,
                                        std::optional<FiscalDocumentsKey> shown) {
  return LastingEffects<T>{
      .succeeded = [container](const T &) { reloadFiscalDocuments(container); },
      .failed = reloadFiscalDocumentsOnConflict(container),
      .maybeTaken = readFiscalDocumentsAgain(container, std::move(shown))};
}
