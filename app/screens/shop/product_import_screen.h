#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "repositories/shop_repository.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class MaterialButton;
class MeterBar;
class Page;
struct ImportBatchOutcome;
class QLabel;
class QWidget;
struct ProductCsvReading;

// Creates many shop products at once from a CSV file made in a spreadsheet: it explains the
// columns, reads one file off the window's thread, shows how many rows are ready and the first
// warnings, and sends the ready rows in batches, one request each, showing how far a large file
// got; the service creates the products and any missing categories and says which rows it
// refused. A batch that failed is sent again from where it stopped, never the rows before it.
class ProductImportScreen : public Screen {
  Q_OBJECT

public:
  explicit ProductImportScreen(QWidget *parent = nullptr);

  const QList<BulkImportItem> &rows() const { return rows_; }
  const QStringList &warnings() const { return warnings_; }
  // While a file is chosen and read, or the rows are sent.
  bool isBusy() const { return reading_.isBusy() || importing_.isBusy(); }
  MaterialButton *pickButton() const { return pick_; }
  MaterialButton *importButton() const { return import_; }
  // The warnings shown, one label a line.
  QList<QLabel *> shownWarnings() const;

protected:
  void render() override;

private:
  void pickFile();
  void show(const ProductCsvReading &reading, const QString &fileName);
  void importRows();
  void batchWentIn(const ImportBatchOutcome &outcome);
  void tell(const QString &text);

  Page *page_;
  MaterialButton *pick_;
  QWidget *summary_;
  QLabel *fileName_;
  QLabel *ready_;
  QWidget *warningsBox_;
  QWidget *progress_;
  MeterBar *progressBar_;
  QLabel *progressText_;
  MaterialButton *import_;
  QList<BulkImportItem> rows_;
  QStringList warnings_;
  std::optional<QString> file_;
  // How many of the rows went in, batch after batch; a new file starts again at 0.
  qsizetype sentRows_ = 0;
  // The answer to the batch at sentRows_ was lost: it may have gone in.
  bool lastBatchMayBeIn_ = false;
  // What the batches that went in created and refused.
  BulkImportResult total_{};
  ActionBusy reading_;
  ActionBusy importing_;
};
