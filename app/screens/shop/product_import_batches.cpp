#include "screens/shop/product_import_batches.h"

#include <QSet>

#include <algorithm>

ImportBatch nextImportBatch(const QList<BulkImportItem> &rows, int first, bool mayBeIn) {
  const int count = std::clamp(int(rows.size()) - first, 0, importBatchRows);
  return {.first = first, .rows = rows.mid(first, count), .mayBeIn = mayBeIn};
}

QCoro::Task<ImportBatchOutcome> sendImportBatch(std::shared_ptr<const ShopRepository> repository,
                                                QString clubId, ImportBatch batch) {
  QList<BulkImportItem> sent;
  // Each sent row's number among all the rows read, from 1.
  QList<int> numbers;
  QSet<QString> inCatalogue;
  if (batch.mayBeIn) {
    QCoro::Task<QList<ProductOut>> reading = repository->listProducts(clubId);
    const QList<ProductOut> products = co_await std::move(reading);
    for (const ProductOut &product : products) {
      inCatalogue.insert(product.name.trimmed());
    }
  }
  for (int i = 0; i < batch.rows.size(); ++i) {
    if (!inCatalogue.contains(batch.rows.at(i).name.trimmed())) {
      sent.append(batch.rows.at(i));
      numbers.append(batch.first + i + 1);
    }
  }
  ImportBatchOutcome outcome{.rows = int(batch.rows.size()),
                             .result = {},
                             .alreadyIn = int(batch.rows.size() - sent.size())};
  if (sent.isEmpty()) {
    co_return outcome;
  }
  QCoro::Task<BulkImportResult> sending = repository->bulkImport(clubId, sent);
  outcome.result = co_await std::move(sending);
  for (BulkImportError &error : outcome.result.errors) {
    if (error.row >= 1 && error.row <= numbers.size()) {
      error.row = numbers.at(error.row - 1);
    }
  }
  co_return outcome;
}

void addImportOutcome(BulkImportResult &total, const ImportBatchOutcome &outcome) {
  total.created += outcome.result.created;
  total.categoriesCreated += outcome.result.categoriesCreated;
  total.errors.append(outcome.result.errors);
}
