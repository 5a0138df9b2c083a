#pragma once

#include "models/shop_records.h"
#include "repositories/shop_repository.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>

// The most rows one request asks the service to create: a larger file goes in batches, one
// after the other, so that no single request keeps the service busy for minutes.
inline constexpr int importBatchRows = 1000;

// The next batch of a file's rows, from the first row that has not gone in.
struct ImportBatch {
  // Its first row, counted from 0 among the rows read.
  int first = 0;
  QList<BulkImportItem> rows{};
  // The answer to an earlier try of it was lost: the service may have created its rows.
  bool mayBeIn = false;
  // The names the catalogue held before the batch was first sent.
  QSet<QString> known{};
};

ImportBatch nextImportBatch(const QList<BulkImportItem> &rows, int first, bool mayBeIn,
                            QSet<QString> known);

// What one batch came to: its refused rows numbered among all the rows read (from 1), the rows
// found gone in when the batch was in doubt, and the names of its products now in the
// catalogue.
struct ImportBatchOutcome {
  int rows = 0;
  BulkImportResult result{};
  int alreadyIn = 0;
  QSet<QString> names{};
};

// The names of a catalogue's products, as a row's name is matched against them.
QSet<QString> productNames(const QList<ProductOut> &products);

// Sends one batch. A batch in doubt is first held against the catalogue, read again: a row whose
// product is there now and was not before the batch went in with the lost answer (a product of
// that name already there before tells nothing of the row), and only the others are sent.
QCoro::Task<ImportBatchOutcome> sendImportBatch(std::shared_ptr<const ShopRepository> repository,
                                                QString clubId, ImportBatch batch);

// `total` with one more batch's outcome added.
void addImportOutcome(BulkImportResult &total, const ImportBatchOutcome &outcome);
