/*
 * Narrows the shop's products to those a receipt can take and lets the person choose one from a
 * searchable sheet. The two list functions are plain filters, and the sheet runs
 * productsMatching() again at each change of the search text. The sheet does not apply
 * receivableProducts() itself: the caller passes the list already narrowed, which is also what the
 * message for an empty list assumes. A tapped row ends the sheet with its id, and the coroutine
 * turns that id back into a product.
 */
#include "screens/shop/receipt_product_picker.h"

#include "core/format/money_format.h"
#include "core/state/record_of.h"
#include "core/theme/app_theme.h"
#include "screens/shop/inventory_list.h"
#include "screens/shop/inventory_row_delegate.h"
#include "widgets/bottom_sheet.h"
#include "widgets/text_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int listHeight = 360;

// A product without tracked stock would read "Stock 0" here, the same as one that ran out;
// receivableProducts() leaves the former out.
QList<StockProductRowValues> rowsOf(const QList<ProductOut> &products,
                                    const QList<ProductCategoryOut> &categories) {
  QList<StockProductRowValues> rows;
  for (const ProductOut &product : products) {
    rows.append(StockProductRowValues{
        .product = product,
        .style = productStyleForProduct(product, categories),
        .subtitle = QStringLiteral("Stock ") + QString::number(product.stockQty.value_or(0)) +
                    QStringLiteral(" · ") + formatMoneyCents(product.priceCents, product.currency),
        .tag = std::nullopt,
        .adjustable = false});
  }
  return rows;
}

} // namespace

QList<ProductOut> receivableProducts(const QList<ProductOut> &products) {
  QList<ProductOut> kept;
  for (const ProductOut &product : products) {
    // Asks whether there is a stock figure, not whether it is above zero: a product at 0 stays,
    // one with none is dropped.
    if (product.stockQty) {
      kept.append(product);
    }
  }
  // Stable, so names that differ only in case keep the order they came in. The comparison goes by
  // character code and not by language: "ácido" lands after "zumo".
  std::stable_sort(kept.begin(), kept.end(), [](const ProductOut &a, const ProductOut &b) {
    return a.name.toLower() < b.name.toLower();
  });
  return kept;
}

// Accents count: " CAF " finds "Café", but "cafe" does not.
QList<ProductOut> productsMatching(const QList<ProductOut> &products, const QString &query) {
  const QString wanted = query.trimmed().toLower();
  if (wanted.isEmpty()) {
    return products;
  }
  QList<ProductOut> matching;
  for (const ProductOut &product : products) {
    if (product.name.toLower().contains(wanted) ||
        product.barcode.value_or(QString()).toLower().contains(wanted)) {
      matching.append(product);
    }
  }
  return matching;
}

// The lists are taken by value so that they live in the coroutine's own frame while the sheet is
// open; references could outlive the caller's lists.
QCoro::Task<std::optional<ProductOut>> pickReceiptProduct(QWidget *anchor,
                                                          QList<ProductOut> products,
                                                          QList<ProductCategoryOut> categories) {
  const std::function<void(BottomSheet &)> build = [&products, &categories](BottomSheet &sheet) {
    sheet.setObjectName(QStringLiteral("receiptProductPickerSheet"));
    sheet.setTitle(QStringLiteral("Agregar producto"));
    auto *search = new TextField(QStringLiteral("Buscar por nombre o código"));
    search->setObjectName(QStringLiteral("productSearchTextField"));
    search->setAccessibleName(search->label());
    search->setLeadingIcon(QStringLiteral("search"));
    sheet.contentLayout()->addWidget(search);
    // Without products there is nothing to filter or open, so the sheet gets the explanation and
    // no handlers.
    if (products.isEmpty()) {
      auto *none = new QLabel(QStringLiteral(
          "No hay productos con stock finito. Creá un producto con stock o sacale el \"stock "
          "ilimitado\" para poder cargarle mercadería."));
      none->setObjectName(QStringLiteral("noReceivableProductsLabel"));
      none->setWordWrap(true);
      none->setAlignment(Qt::AlignHCenter);
      setMuted(none);
      sheet.contentLayout()->addWidget(none);
      search->lineEdit()->setFocus();
      return;
    }
    auto *list = new InventoryList(QStringLiteral("Productos"));
    list->setObjectName(QStringLiteral("receiptProductPickerList"));
    list->setMinimumHeight(listHeight);
    list->setProducts(rowsOf(products, categories));
    sheet.contentLayout()->addWidget(list, 1);
    BottomSheet *shell = &sheet;
    // The handler keeps its own copies and filters from the full list each time, so deleting a
    // letter brings rows back.
    QObject::connect(search, &TextField::textChanged, list,
                     [list, all = products, categories](const QString &text) {
                       list->setProducts(rowsOf(productsMatching(all, text), categories));
                     });
    QObject::connect(list, &InventoryList::productOpened, shell,
                     [shell](const QString &id) { shell->finish(id); });
    search->lineEdit()->setFocus();
  };
  QCoro::Task<QVariant> showing = showBottomSheet(anchor, build);
  const QVariant chosen = co_await std::move(showing);
  // Only a tapped row ends the sheet with a string, so any other type means it closed without a
  // choice.
  if (chosen.typeId() != QMetaType::QString) {
    co_return std::nullopt;
  }
  // The pointer leads into this coroutine's list, so the product is copied out before the frame
  // goes.
  const ProductOut *product = recordIn(products, chosen.toString());
  co_return product ? std::optional<ProductOut>(*product) : std::nullopt;
}
