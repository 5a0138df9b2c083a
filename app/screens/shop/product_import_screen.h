#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "repositories/shop_repository.h"
#include "screens/shop/product_import_run.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class MaterialButton;
class MeterBar;
class Page;
class QLabel;
class QWidget;
struct ProductCsvReading;

// Creates many shop products at once from a CSV file made in a spreadsheet: it explains the
// columns, reads one file off the window's thread, shows how many rows are ready and the first
// warnings, and sends the ready rows in batches, one request each, showing how far a large file
// got; the service creates the products and any missing categories and says which rows it
// refused. A batch that failed is sent again from where it stopped, never the rows before it.
// The import itself is the container's (productImportProvider): it runs to its end with the
// page closed, and the page shows it as it stands when it opens again.
class ProductImportScreen : public Screen {
  Q_OBJECT

public:
  explicit ProductImportScreen(QWidget *parent = nullptr);

  const QList<BulkImportItem> &rows() const { return shown_.rows; }
  const QStringList &warnings() const { return shown_.warnings; }
  // While a file is chosen and read, or the rows are sent.
  bool isBusy() const { return reading_.isBusy() || importing_.isBusy() || shown_.running; }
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
  void showResult(const BulkImportResult &total);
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
  QLabel *result_;
  MaterialButton *import_;
  // The import as the container last showed it, of the selected club.
  ProductImportState shown_{};
  ActionBusy reading_;
  ActionBusy importing_;
};
