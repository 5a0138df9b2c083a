/*
 * Keeps the goods of a receipt while it is put together, and words its figures for the screen.
 * Scans, picked products and invoice lines all end in addUnits, which merges by product id, so a
 * product has one line however it came in. An invoice line without a tracked product waits in a
 * separate list under its own number until it is assigned or discarded. Listeners hear changed
 * once per operation, after the lists are settled, and a call that alters nothing stays silent.
 */
#include "screens/shop/stock_receipt_draft.h"

#include "core/format/money_format.h"

#include <algorithm>

namespace {

// The result points into the caller's list, so it holds only while that list lives unchanged.
const ProductOut *trackedWithId(const QList<ProductOut> &products,
                                const std::optional<QString> &id) {
  if (!id) {
    return nullptr;
  }
  for (const ProductOut &product : products) {
    if (product.id == *id) {
      // A suggestion whose stock is not tracked counts as no match: it cannot be received.
      return product.stockQty ? &product : nullptr;
    }
  }
  return nullptr;
}

} // namespace

const ReceiptLine *StockReceiptDraft::lineFor(const QString &productId) const {
  const auto found = std::find_if(lines_.cbegin(), lines_.cend(), [&](const ReceiptLine &line) {
    return line.product.id == productId;
  });
  return found == lines_.cend() ? nullptr : &*found;
}

ReceiptLine *StockReceiptDraft::mutableLineFor(const QString &productId) {
  return const_cast<ReceiptLine *>(std::as_const(*this).lineFor(productId));
}

int StockReceiptDraft::totalUnits() const {
  int total = 0;
  for (const ReceiptLine &line : lines_) {
    total += line.qty;
  }
  return total;
}

// Neither checks its input nor emits: callers make sure beforehand that the product is tracked and
// the units are at least 1, and emit once when they are done, even after many lines. A line that
// exists keeps its stored product, and its cost too when none is given: 2 units at 500 cents plus
// 3 without a cost make 5 at 500.
void StockReceiptDraft::addUnits(const ProductOut &product, int qty,
                                 std::optional<qint64> unitCostCents) {
  if (ReceiptLine *line = mutableLineFor(product.id)) {
    line->qty += qty;
    if (unitCostCents) {
      line->unitCostCents = unitCostCents;
    }
    return;
  }
  lines_.append(ReceiptLine{.product = product, .qty = qty, .unitCostCents = unitCostCents});
}

void StockReceiptDraft::addOrIncrement(const ProductOut &product, int qty,
                                       std::optional<qint64> unitCostCents) {
  if (qty < 1 || !product.stockQty) {
    return;
  }
  addUnits(product, qty, unitCostCents);
  emit changed();
}

void StockReceiptDraft::remove(const QString &productId) {
  const auto removed =
      lines_.removeIf([&](const ReceiptLine &line) { return line.product.id == productId; });
  if (removed > 0) {
    emit changed();
  }
}

// Compares before copying, so changed goes out only when some product really differs. A line whose
// product is absent from the list keeps the one it has.
void StockReceiptDraft::refreshProducts(const QList<ProductOut> &products) {
  bool refreshed = false;
  for (ReceiptLine &line : lines_) {
    for (const ProductOut &product : products) {
      if (product.id == line.product.id && !(product == line.product)) {
        line.product = product;
        refreshed = true;
      }
    }
  }
  if (refreshed) {
    emit changed();
  }
}

void StockReceiptDraft::setQuantity(const QString &productId, int qty) {
  ReceiptLine *line = mutableLineFor(productId);
  if (!line || qty < 1 || line->qty == qty) {
    return;
  }
  line->qty = qty;
  emit changed();
}

// Passing no value clears a known cost here, unlike in addUnits, where it leaves the cost alone.
void StockReceiptDraft::setUnitCost(const QString &productId, std::optional<qint64> unitCostCents) {
  ReceiptLine *line = mutableLineFor(productId);
  if (!line || line->unitCostCents == unitCostCents) {
    return;
  }
  line->unitCostCents = unitCostCents;
  emit changed();
}

QString StockReceiptDraft::scanned(const QString &code, const std::optional<ProductOut> &found) {
  if (!found) {
    return QStringLiteral("✗ Sin producto: ") + code;
  }
  if (!found->stockQty) {
    return QStringLiteral("✗ ") + found->name + QStringLiteral(": stock ilimitado");
  }
  addOrIncrement(*found);
  // Looked up after the unit is added, so the answer gives the running total: the second scan of a
  // new product says 2.
  const ReceiptLine *line = lineFor(found->id);
  return QStringLiteral("✓ ") + found->name + QStringLiteral(" · ") +
         QString::number(line ? line->qty : 0) + QStringLiteral(" en recepción");
}

// Here loaded and unmatched add up to read, and they count invoice lines, not products: two lines
// of 2 and 3 units for one product count as 2 loaded but make a single receipt line of 5.
InvoiceReading StockReceiptDraft::applyInvoice(const QList<InvoiceLine> &read,
                                               const QList<ProductOut> &products) {
  InvoiceReading reading{.read = int(read.size())};
  for (const InvoiceLine &line : read) {
    const ProductOut *product = trackedWithId(products, line.suggestedProductId);
    // A line of no units, or fewer, would be received as no stock or taken away from it: the
    // person sees it among the pending ones instead.
    if (product && line.qty >= 1) {
      addUnits(*product, line.qty, line.unitCostCents);
      ++reading.loaded;
    } else {
      // The counter only goes up, so a number still names the same line after others are removed
      // and positions shift.
      pending_.append(PendingInvoiceLine{.number = nextNumber_++, .line = line});
      ++reading.unmatched;
    }
  }
  if (reading.read > 0) {
    emit changed();
  }
  return reading;
}

void StockReceiptDraft::assignPending(int number, const ProductOut &product) {
  const auto found =
      std::find_if(pending_.cbegin(), pending_.cend(),
                   [number](const PendingInvoiceLine &line) { return line.number == number; });
  if (found == pending_.cend() || !product.stockQty) {
    return;
  }
  // Copied first, because the erase ends the element that found points to.
  const InvoiceLine line = found->line;
  pending_.erase(found);
  // A line read with 0 units or fewer was held back as pending; once a person gives it a product,
  // it counts as 1.
  addUnits(product, std::max(1, line.qty), line.unitCostCents);
  emit changed();
}

void StockReceiptDraft::discardPending(int number) {
  if (pending_.removeIf(
          [number](const PendingInvoiceLine &line) { return line.number == number; }) > 0) {
    emit changed();
  }
}

// Invoice lines still pending are left out, as they have no product to be received under.
QList<StockReceiptLine> StockReceiptDraft::toSend() const {
  QList<StockReceiptLine> sent;
  for (const ReceiptLine &line : lines_) {
    sent.append(StockReceiptLine{
        .productId = line.product.id, .qty = line.qty, .unitCostCents = line.unitCostCents});
  }
  return sent;
}

QString invoiceReadingText(const InvoiceReading &reading) {
  if (reading.read == 0) {
    return QStringLiteral("No se reconocieron renglones en la factura.");
  }
  return QStringLiteral("Factura leída: %1 cargados, %2 por asignar.")
      .arg(reading.loaded)
      .arg(reading.unmatched);
}

QString pendingHeaderText(int count) {
  return QString::number(count) + QStringLiteral(" renglón") +
         (count == 1 ? QString() : QStringLiteral("es")) +
         QStringLiteral(" de la factura sin producto");
}

QString pendingDetailText(const InvoiceLine &line) {
  QString text = QString::number(line.qty) + QStringLiteral(" u.");
  if (line.unitCostCents) {
    text += QStringLiteral(" · ") + formatMoneyCents(*line.unitCostCents);
  }
  return text;
}

QString lineStockText(const ReceiptLine &line) {
  const int stock = line.product.stockQty.value_or(0);
  return QStringLiteral("Stock ") + QString::number(stock) + QStringLiteral(" → ") +
         QString::number(stock + line.qty);
}

QString confirmReceiptLabel(int lines, int totalUnits) {
  if (lines == 0) {
    return QStringLiteral("Confirmar");
  }
  return QStringLiteral("Confirmar (") + QString::number(totalUnits) + QStringLiteral(" u.)");
}

QString receiptDoneText(const StockReceiptResult &result) {
  return QStringLiteral("Recepción cargada: %1 unidades en %2 productos.")
      .arg(result.totalUnits)
      .arg(result.linesCount);
}
