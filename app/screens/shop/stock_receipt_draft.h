#pragma once

#include "models/shop_records.h"
#include "repositories/shop_repository.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

// One product received: the product as it was when the line was made, how many units came and
// what each cost, when known.
struct ReceiptLine {
  ProductOut product{};
  int qty = 1;
  std::optional<qint64> unitCostCents{};

  friend bool operator==(const ReceiptLine &, const ReceiptLine &) = default;
};

// A line of a supplier's invoice that no tracked product took, waiting for the person to give
// it one. The number tells apart lines that read the same.
struct PendingInvoiceLine {
  int number = 0;
  InvoiceLine line{};

  friend bool operator==(const PendingInvoiceLine &, const PendingInvoiceLine &) = default;
};

// What one reading of an invoice did to the receipt.
struct InvoiceReading {
  // Lines the service read.
  int read = 0;
  // Lines that went onto the receipt.
  int loaded = 0;
  // Lines that went to the pending ones.
  int unmatched = 0;
};

// The goods gathered on one receipt before it is confirmed: one line a product, in the order
// the products first came, and the invoice lines still to assign. Only products whose stock is
// tracked go on it. It tells of every change, so that whatever shows it (and a scanner working
// over it) stays in step.
class StockReceiptDraft : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;

  const QList<ReceiptLine> &lines() const { return lines_; }
  const QList<PendingInvoiceLine> &pending() const { return pending_; }
  // The line of the product, or null.
  const ReceiptLine *lineFor(const QString &productId) const;
  int totalUnits() const;
  bool isEmpty() const { return lines_.isEmpty() && pending_.isEmpty(); }

  // Adds the units to the product's line, making one when it has none; a cost given replaces
  // the line's. Units below 1 are not added.
  void addOrIncrement(const ProductOut &product, int qty = 1,
                      std::optional<qint64> unitCostCents = std::nullopt);
  void remove(const QString &productId);
  // The lines' products as `products` now has them (their stock after a receipt that may have
  // been taken); units and costs stay.
  void refreshProducts(const QList<ProductOut> &products);
  // Never below 1.
  void setQuantity(const QString &productId, int qty);
  void setUnitCost(const QString &productId, std::optional<qint64> unitCostCents);

  // The answer a scanner shows for a code and the product the service found for it; a tracked
  // product gets one more unit.
  QString scanned(const QString &code, const std::optional<ProductOut> &found);

  // Puts the invoice's lines on the receipt, in the service's order, where their suggested
  // product is a tracked one of `products` and they bring at least one unit; the others join
  // the pending lines, after those left from earlier readings.
  InvoiceReading applyInvoice(const QList<InvoiceLine> &read, const QList<ProductOut> &products);
  // Gives the pending line its product: its units (at least one) and cost go on the receipt.
  void assignPending(int number, const ProductOut &product);
  void discardPending(int number);

  // The receipt as the service takes it.
  QList<StockReceiptLine> toSend() const;

signals:
  void changed();

private:
  ReceiptLine *mutableLineFor(const QString &productId);
  void addUnits(const ProductOut &product, int qty, std::optional<qint64> unitCostCents);

  QList<ReceiptLine> lines_;
  QList<PendingInvoiceLine> pending_;
  int nextNumber_ = 1;
};

// "Factura leída: 3 cargados, 1 por asignar.", or the words for an invoice without lines.
QString invoiceReadingText(const InvoiceReading &reading);
// "1 renglón de la factura sin producto", "2 renglónes de la factura sin producto".
QString pendingHeaderText(int count);
// "3 u. · $ 1.200", or the units alone without a cost.
QString pendingDetailText(const InvoiceLine &line);
// "Stock 4 → 7": the product's stock when the line was made, and after the receipt.
QString lineStockText(const ReceiptLine &line);
// "Confirmar (5 u.)", or "Confirmar" on an empty receipt.
QString confirmReceiptLabel(int lines, int totalUnits);
// "Recepción cargada: 5 unidades en 2 productos."
QString receiptDoneText(const StockReceiptResult &result);
