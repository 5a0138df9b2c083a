/*
 * Cuts the rows of a product file into batches and sends one at a time to the shop service. A
 * batch whose earlier answer was lost is first compared with a fresh read of the catalogue, and
 * the rows found there are left out. The outcome speaks in row numbers of the whole file and can
 * be added to a running total.
 */
#include "screens/shop/product_import_batches.h"

#include <QSet>

#include <algorithm>

ImportBatch nextImportBatch(const QList<BulkImportItem> &rows, int first, bool mayBeIn,
                            QSet<QString> known) {
  // With 2500 rows and first at 2000 this gives 500; a first at or past the end gives an empty
  // batch.
  const int count = std::clamp(int(rows.size()) - first, 0, importBatchRows);
  return {.first = first,
          .rows = rows.mid(first, count),
          .mayBeIn = mayBeIn,
          .known = std::move(known)};
}

QSet<QString> productNames(const QList<ProductOut> &products) {
  QSet<QString> names;
  for (const ProductOut &product : products) {
    names.insert(product.name.trimmed());
  }
  return names;
}

QCoro::Task<ImportBatchOutcome> sendImportBatch(std::shared_ptr<const ShopRepository> repository,
                                                QString clubId, ImportBatch batch) {
  QList<BulkImportItem> sent;
  // Each sent row's number among all the rows read, from 1.
  QList<int> numbers;
  // What the catalogue gained since the batch was first sent.
  QSet<QString> gone;
  if (batch.mayBeIn) {
    QCoro::Task<QList<ProductOut>> reading = repository->listProducts(clubId);
    gone = productNames(co_await std::move(reading)).subtract(batch.known);
  }
  ImportBatchOutcome outcome{.rows = int(batch.rows.size())};
  for (int i = 0; i < batch.rows.size(); ++i) {
    const QString name = batch.rows.at(i).name.trimmed();
    if (gone.contains(name)) {
      ++outcome.alreadyIn;
      outcome.names.insert(name);
    } else {
      sent.append(batch.rows.at(i));
      // With batch.first at 1000 and its first two rows already in, the row at i = 2 is sent first
      // as number 1003, so an error at row 1 of the answer becomes row 1003.
      numbers.append(batch.first + i + 1);
    }
  }
  if (sent.isEmpty()) {
    co_return outcome;
  }
  QCoro::Task<BulkImportResult> sending = repository->bulkImport(clubId, sent);
  outcome.result = co_await std::move(sending);
  QSet<int> refused;
  for (BulkImportError &error : outcome.result.errors) {
    if (error.row >= 1 && error.row <= numbers.size()) {
      refused.insert(error.row - 1);
      error.row = numbers.at(error.row - 1);
    }
  }
  for (int i = 0; i < sent.size(); ++i) {
    if (!refused.contains(i)) {
      outcome.names.insert(sent.at(i).name.trimmed());
    }
  }
  co_return outcome;
}

void addImportOutcome(BulkImportResult &total, const ImportBatchOutcome &outcome) {
  total.created += outcome.result.created;
  total.categoriesCreated += outcome.result.categoriesCreated;
  total.errors.append(outcome.result.errors);
}
