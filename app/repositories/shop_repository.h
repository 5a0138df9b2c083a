#pragma once

#include "core/http/http_client.h"
#include "models/product_kind.h"
#include "models/shop_records.h"
#include "repositories/update_value.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

// A new product: every key is sent, what is not given as null, and always in pesos.
struct NewProductInput {
  QString name{};
  std::optional<QString> description{};
  qint64 priceCents = 0;
  std::optional<qint64> costCents{};
  std::optional<QString> barcode{};
  std::optional<qint64> compareAtPriceCents{};
  std::optional<QString> categoryId{};
  std::optional<QString> imageUrl{};
  // None: untracked stock.
  std::optional<int> stockQty{};
  std::optional<int> lowStockThreshold{};
  bool isFeatured = false;
  bool active = true;
};

// A change of a product. Name, description, price, picture and the two flags are always sent;
// the six others are sent with their value, cleared on the service (null) or left as they are.
struct ProductUpdateInput {
  QString name{};
  std::optional<QString> description{};
  qint64 priceCents = 0;
  Update<qint64> costCents{};
  Update<QString> barcode{};
  Update<qint64> compareAtPriceCents{};
  Update<QString> categoryId{};
  std::optional<QString> imageUrl{};
  // Cleared: the stock is no longer tracked.
  Update<int> stockQty{};
  Update<int> lowStockThreshold{};
  bool isFeatured = false;
  bool active = true;
};

// One row of a bulk import; a category that does not exist yet is created by its name.
struct BulkImportItem {
  QString name{};
  qint64 priceCents = 0;
  // Sent only when not empty.
  std::optional<QString> categoryName{};
  std::optional<int> stockQty{};
};

// A category's change: only what is given is sent.
struct CategoryUpdateInput {
  std::optional<QString> name{};
  std::optional<ProductKind> kind{};
  std::optional<bool> active{};
};

// Units of one product received from a supplier.
struct StockReceiptLine {
  QString productId{};
  int qty = 0;
  // Sent only when known.
  std::optional<qint64> unitCostCents{};
};

class ShopRepository {
public:
  // Reading a photographed invoice takes the service long, so that upload waits this long to
  // send and to be answered.
  static constexpr std::chrono::milliseconds invoiceReadingTimeout{60000};

  explicit ShopRepository(std::shared_ptr<HttpClient> client);

  // Every product, inactive ones included.
  QCoro::Task<QList<ProductOut>> listProducts(const QString &clubId) const;
  QCoro::Task<ProductOut> createProduct(const QString &clubId,
                                        const NewProductInput &product) const;
  QCoro::Task<ProductOut> updateProduct(const QString &clubId, const QString &productId,
                                        const ProductUpdateInput &change) const;
  QCoro::Task<> deleteProduct(const QString &clubId, const QString &productId) const;
  // The new copy.
  QCoro::Task<ProductOut> duplicateProduct(const QString &clubId, const QString &productId) const;
  // Adds the units received to the stock.
  QCoro::Task<ProductOut> restockProduct(const QString &clubId, const QString &productId,
                                         int qty) const;
  // Replaces the stock by the counted one.
  QCoro::Task<ProductOut> adjustStock(const QString &clubId, const QString &productId, int stockQty,
                                      const std::optional<QString> &reason) const;
  QCoro::Task<QList<StockMovementOut>> listStockMovements(const QString &clubId,
                                                          const QString &productId) const;
  // The address of the stored picture; an answer without one fails.
  QCoro::Task<QString> uploadProductImage(const QString &clubId, const QByteArray &image) const;
  QCoro::Task<BulkImportResult> bulkImport(const QString &clubId,
                                           const QList<BulkImportItem> &items) const;
  // None when the service does not know the code.
  QCoro::Task<std::optional<ProductOut>> findProductByBarcode(const QString &clubId,
                                                              const QString &barcode) const;

  // Inactive ones included.
  QCoro::Task<QList<ProductCategoryOut>> listCategories(const QString &clubId) const;
  QCoro::Task<ProductCategoryOut> createCategory(const QString &clubId, ProductKind kind,
                                                 const QString &name) const;
  QCoro::Task<ProductCategoryOut> updateCategory(const QString &clubId, const QString &categoryId,
                                                 const CategoryUpdateInput &change) const;
  QCoro::Task<> deleteCategory(const QString &clubId, const QString &categoryId) const;

  QCoro::Task<StoreInventoryOut> getInventory(const QString &clubId) const;
  // All orders without a status.
  QCoro::Task<QList<StoreOrderOut>> listOrders(const QString &clubId,
                                               const std::optional<QString> &status) const;
  QCoro::Task<StoreOrderOut> updateOrderStatus(const QString &clubId, const QString &orderId,
                                               const QString &status) const;
  QCoro::Task<StoreStatsOut> getStoreStats(const QString &clubId, int days) const;
  // `timeout` is the send and the receive time-out of this upload; the connect one stays the
  // client's.
  QCoro::Task<InvoiceParseResult>
  parseInvoice(const QString &clubId, const QByteArray &photo,
               std::chrono::milliseconds timeout = invoiceReadingTimeout) const;
  QCoro::Task<StockReceiptResult> receiveStock(const QString &clubId,
                                               const QList<StockReceiptLine> &lines) const;

private:
  std::shared_ptr<HttpClient> client_{};
};
