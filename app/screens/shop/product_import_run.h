#pragma once

#include "core/state/state.h"
#include "core/state/weak_container.h"
#include "models/shop_records.h"
#include "repositories/shop_repository.h"
#include "screens/shop/csv_import_rows.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// A file's import as it stands. The container keeps it, so the batches go on whether or not the
// page that started them is still open, and the page shows how far they got when it opens
// again.
struct ProductImportState {
  QString clubId{};
  QString file{};
  QList<BulkImportItem> rows{};
  QStringList warnings{};
  // How many of the rows went in, batch after batch.
  qsizetype sentRows = 0;
  // The answer to the batch at sentRows was lost: it may have gone in.
  bool lastBatchMayBeIn = false;
  // The names the catalogue held before the batch at sentRows was first sent; none until the
  // import first read the catalogue.
  std::optional<QSet<QString>> known{};
  // What the batches that went in created and refused.
  BulkImportResult total{};
  bool running = false;

  bool chosen() const { return !file.isEmpty(); }
  qsizetype left() const { return rows.size() - sentRows; }
  bool finished() const { return !rows.isEmpty() && left() <= 0; }
};

class ProductImportRun : public Notifier<ProductImportState> {
public:
  // A file read for the club: it takes the place of the one before, unless that one is being
  // sent.
  void choose(QString clubId, QString file, ProductCsvReading reading);
  // Sends the rows left, batch after batch, to the end (the result of every batch that went in)
  // or to the first failure, which it throws: the rows before it stay in, and a run again
  // starts at the failed batch, checked against the catalogue first when its answer was lost.
  QCoro::Task<BulkImportResult> run(std::shared_ptr<const ShopRepository> repository);

protected:
  ProductImportState build() override { return {}; }
};

extern const NotifierProvider<ProductImportRun> productImportProvider;

// The rest of the chosen file's rows sent through the container's import, which the container
// keeps alive until it ends.
QCoro::Task<BulkImportResult> importRest(WeakContainer container,
                                         std::shared_ptr<const ShopRepository> repository);
