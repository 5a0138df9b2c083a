#pragma once

#include "core/ui/action.h"
#include "core/ui/keyed_list.h"
#include "core/ui/screen.h"
#include "screens/shop/stock_receipt_draft.h"

#include <QByteArray>

#include <chrono>
#include <memory>

class Page;
class EmptyStateCard;
class MaterialButton;
class QVBoxLayout;
class ReceiptLineCard;
class ReceiptPendingSection;

// How long the reading of an invoice photo may take to be sent and to be answered; a test
// shortens it.
namespace stock_receipt_timing {
std::chrono::milliseconds invoiceReading();
void setInvoiceReading(std::chrono::milliseconds timeout);
} // namespace stock_receipt_timing

// Records the goods that came from a supplier: products gathered by scanning their barcodes,
// by picking them or from a photographed invoice the service reads, each with its units and
// unit cost, then added to the stock in one request. The receipt lives only on this page;
// leaving it with something gathered asks first.
class StockReceiptScreen : public Screen {
  Q_OBJECT

public:
  explicit StockReceiptScreen(QWidget *parent = nullptr);
  ~StockReceiptScreen() override;

  const StockReceiptDraft &draft() const { return *draft_; }
  // The club's products as last loaded: what the picker offers and invoices are matched to.
  const QList<ProductOut> &products() const { return products_; }
  QList<ReceiptLineCard *> lineCards() const;
  ReceiptPendingSection *pendingSection() const { return pending_; }

  void scan();
  void pickProduct();
  void importInvoice();
  // Reads the invoice in the photo; the person chose it already.
  void readInvoice(const QByteArray &photo);
  void confirm();
  // The back arrow; the router asks first when something was gathered.

protected:
  void render() override;

private:
  void assignPending(int number);

  std::shared_ptr<StockReceiptDraft> draft_;
  ActionBusy scanning_;
  ActionBusy picking_;
  ActionBusy choosing_;
  ActionBusy importing_;
  ActionBusy saving_;
  Page *page_;
  MaterialButton *scan_;
  MaterialButton *search_;
  MaterialButton *import_;
  ReceiptPendingSection *pending_;
  QVBoxLayout *linesLayout_;
  std::unique_ptr<KeyedList<ReceiptLine, ReceiptLineCard>> lines_;
  EmptyStateCard *hint_;
  MaterialButton *confirm_;
  QList<ProductOut> products_;
  QList<ProductCategoryOut> categories_;
  // Sent and added to the stock: nothing is lost by leaving any more.
  bool received_ = false;
};
