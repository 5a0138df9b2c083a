#pragma once

#include "core/json/record_fields.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The club's shop: catalogue, categories, stock, orders, statistics, bulk imports and the
// reading of supplier invoices. Nothing here is sent back; times without a zone are the club's
// wall-clock time.

struct ProductOut {
  QString id{};
  // None: "Sin categoría".
  std::optional<QString> categoryId{};
  QString name{};
  std::optional<QString> description{};
  qint64 priceCents = 0;
  std::optional<qint64> costCents{};
  std::optional<QString> barcode{};
  // An earlier price, shown crossed out.
  std::optional<qint64> compareAtPriceCents{};
  QString currency = QStringLiteral("ARS");
  std::optional<QString> imageUrl{};
  // None: the stock is not tracked (unlimited), which is not the same as 0 (sold out).
  std::optional<int> stockQty{};
  std::optional<int> lowStockThreshold{};
  bool isFeatured = false;
  bool active = true;
  QDateTime createdAt{};

  static const RecordFields<ProductOut> &fields();
  static ProductOut fromJson(const QJsonObject &json);

  friend bool operator==(const ProductOut &, const ProductOut &) = default;
};

struct ProductCategoryOut {
  QString id{};
  QString name{};
  // A product kind's wire value, kept as it came: an unknown one draws as "otros".
  QString kind = QStringLiteral("otros");
  int sortOrder = 0;
  bool active = true;
  QDateTime createdAt{};

  static const RecordFields<ProductCategoryOut> &fields();
  static ProductCategoryOut fromJson(const QJsonObject &json);

  friend bool operator==(const ProductCategoryOut &, const ProductCategoryOut &) = default;
};

struct StockMovementOut {
  QString id{};
  // "sale", "cancellation", "expiration", "restock" or "adjustment".
  QString kind{};
  std::optional<int> qtyDelta{};
  std::optional<int> stockAfter{};
  QDateTime createdAt{};
  // Why the stock was set by hand, as the adjustment recorded it.
  std::optional<QString> reason{};

  static const RecordFields<StockMovementOut> &fields();
  static StockMovementOut fromJson(const QJsonObject &json);

  friend bool operator==(const StockMovementOut &, const StockMovementOut &) = default;
};

struct StoreInventoryOut {
  QList<ProductOut> products{};
  int trackedCount = 0;
  int totalUnits = 0;
  int lowStockCount = 0;
  int outOfStockCount = 0;
  qint64 inventoryCostCents = 0;
  qint64 retailValueCents = 0;

  static const RecordFields<StoreInventoryOut> &fields();
  static StoreInventoryOut fromJson(const QJsonObject &json);

  friend bool operator==(const StoreInventoryOut &, const StoreInventoryOut &) = default;
};

struct StoreTopProduct {
  QString name{};
  int qtySold = 0;
  qint64 revenueCents = 0;

  static const RecordFields<StoreTopProduct> &fields();
  static StoreTopProduct fromJson(const QJsonObject &json);

  friend bool operator==(const StoreTopProduct &, const StoreTopProduct &) = default;
};

struct StoreStockout {
  QString name{};
  // How often the product ran out in the period.
  int timesOut = 0;

  static const RecordFields<StoreStockout> &fields();
  static StoreStockout fromJson(const QJsonObject &json);

  friend bool operator==(const StoreStockout &, const StoreStockout &) = default;
};

struct StoreStatsOut {
  QString currency = QStringLiteral("ARS");
  int ordersCount = 0;
  qint64 revenueCents = 0;
  qint64 avgOrderCents = 0;
  QList<StoreTopProduct> topProducts{};
  QList<StoreStockout> stockouts{};

  static const RecordFields<StoreStatsOut> &fields();
  static StoreStatsOut fromJson(const QJsonObject &json);

  friend bool operator==(const StoreStatsOut &, const StoreStatsOut &) = default;
};

struct BulkImportError {
  // The refused row's number as the service counts it.
  int row = 0;
  QString name{};
  QString reason{};

  static const RecordFields<BulkImportError> &fields();
  static BulkImportError fromJson(const QJsonObject &json);

  friend bool operator==(const BulkImportError &, const BulkImportError &) = default;
};

struct BulkImportResult {
  int created = 0;
  int categoriesCreated = 0;
  QList<BulkImportError> errors{};

  static const RecordFields<BulkImportResult> &fields();
  static BulkImportResult fromJson(const QJsonObject &json);

  friend bool operator==(const BulkImportResult &, const BulkImportResult &) = default;
};

struct InvoiceLine {
  QString description{};
  int qty = 1;
  std::optional<qint64> unitCostCents{};
  // None: the line matched no product of the catalogue.
  std::optional<QString> suggestedProductId{};

  static const RecordFields<InvoiceLine> &fields();
  static InvoiceLine fromJson(const QJsonObject &json);

  friend bool operator==(const InvoiceLine &, const InvoiceLine &) = default;
};

struct InvoiceParseResult {
  QList<InvoiceLine> lines{};

  static const RecordFields<InvoiceParseResult> &fields();
  static InvoiceParseResult fromJson(const QJsonObject &json);

  friend bool operator==(const InvoiceParseResult &, const InvoiceParseResult &) = default;
};

struct StockReceiptResult {
  int linesCount = 0;
  int totalUnits = 0;

  static const RecordFields<StockReceiptResult> &fields();
  static StockReceiptResult fromJson(const QJsonObject &json);

  friend bool operator==(const StockReceiptResult &, const StockReceiptResult &) = default;
};

struct StoreOrderItemOut {
  QString id{};
  QString productName{};
  int qty = 0;

  static const RecordFields<StoreOrderItemOut> &fields();
  static StoreOrderItemOut fromJson(const QJsonObject &json);

  friend bool operator==(const StoreOrderItemOut &, const StoreOrderItemOut &) = default;
};

struct StoreOrderOut {
  QString id{};
  QString userId{};
  // Needed to invoice the order.
  std::optional<QString> paymentId{};
  // "paid" once paid.
  std::optional<QString> paymentStatus{};
  // "pending", "preparing", "ready", "delivered" or "cancelled".
  QString status{};
  QString paymentMethod = QStringLiteral("mercadopago");
  std::optional<QString> couponCode{};
  qint64 totalCents = 0;
  QDateTime createdAt{};
  QList<StoreOrderItemOut> items{};

  static const RecordFields<StoreOrderOut> &fields();
  static StoreOrderOut fromJson(const QJsonObject &json);

  friend bool operator==(const StoreOrderOut &, const StoreOrderOut &) = default;
};
