/*
 * Drives the import of a chosen file and keeps its state in a notifier, so that a page can follow
 * or resume it. A file is stored first; a run then sends its rows in order, each batch only after
 * the one before was answered, and publishes the progress. A failure leaves sentRows at the failed
 * batch, where the next run begins.
 */
#include "screens/shop/product_import_run.h"

#include "core/errors/service_answer.h"
#include "screens/shop/product_import_batches.h"

const NotifierProvider<ProductImportRun> productImportProvider;

void ProductImportRun::choose(QString clubId, QString file, ProductCsvReading reading) {
  // A run publishes its own copy of the state, so a file chosen meanwhile would be overwritten by
  // its next setState.
  if (state().running) {
    return;
  }
  setState(ProductImportState{.clubId = std::move(clubId),
                              .file = std::move(file),
                              .rows = std::move(reading.rows),
                              .warnings = std::move(reading.warnings)});
}

QCoro::Task<BulkImportResult>
ProductImportRun::run(std::shared_ptr<const ShopRepository> repository) {
  // The run keeps its own copy: what it sets after the notifier was let go is dropped, and the
  // rows still go in.
  ProductImportState progress = state();
  if (progress.running || progress.rows.isEmpty() || progress.finished()) {
    co_return progress.total;
  }
  progress.running = true;
  setState(progress);
  try {
    // Read once per file and kept across retries: a new read after a lost answer would count that
    // batch's products as known, and its rows would be sent again.
    if (!progress.known) {
      QCoro::Task<QList<ProductOut>> reading = repository->listProducts(progress.clubId);
      progress.known = productNames(co_await std::move(reading));
    }
    while (!progress.finished()) {
      const ImportBatch batch = nextImportBatch(progress.rows, int(progress.sentRows),
                                                progress.lastBatchMayBeIn, *progress.known);
      QCoro::Task<ImportBatchOutcome> sending = sendImportBatch(repository, progress.clubId, batch);
      const ImportBatchOutcome outcome = co_await std::move(sending);
      addImportOutcome(progress.total, outcome);
      progress.sentRows += outcome.rows;
      progress.lastBatchMayBeIn = false;
      // Should a later batch fall in doubt, these products must not pass for rows of that batch.
      progress.known->unite(outcome.names);
      setState(progress);
    }
  } catch (...) {
    // A batch in doubt stays in doubt until a try of it is answered.
    progress.running = false;
    progress.lastBatchMayBeIn =
        progress.lastBatchMayBeIn ||
        writeOutcomeOf(std::current_exception()) == WriteOutcome::maybeTaken;
    setState(progress);
    throw;
  }
  progress.running = false;
  setState(progress);
  co_return progress.total;
}

QCoro::Task<BulkImportResult> importRest(WeakContainer container,
                                         std::shared_ptr<const ShopRepository> repository) {
  QCoro::Task<BulkImportResult> running =
      container.call(productImportProvider, &ProductImportRun::run, std::move(repository));
  co_return co_await std::move(running);
}
