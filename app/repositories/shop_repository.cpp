/*
 * Turns shop requests for products, categories, stock, orders, statistics and invoice photos into
 * HTTP calls under a club's path, and their JSON answers into records. A method builds its path,
 * chains a query, body, raw bytes or time-outs onto a ServiceCall over the shared client, and ends
 * with the reader that fixes the form of the answer. The methods are plain functions rather than
 * coroutines, so paths and JSON bodies are complete before the task is handed back. The client is
 * the only state, so nothing here remembers an earlier answer.
 */
#include "repositories/shop_repository.h"

#include "core/json/json_answer.h"
#include "core/json/json_reader.h"
#include "repositories/service_call.h"

#include <QJsonArray>
#include <QJsonValue>

#include <utility>

namespace {

const QString products = QStringLiteral("store-products");
const QString categories = QStringLiteral("store-categories");
// Goes out with a new product and once per bulk import. updateProduct sends no currency at all.
const QString ars = QStringLiteral("ARS");

// An empty action must not become a path segment of its own, so the two cases pass lists of
// different length. For product p9, no action gives store-products, p9; the action restock gives
// store-products, p9, restock.
QString productPath(const QString &clubId, const QString &productId, const QString &action = {}) {
  if (action.isEmpty()) {
    return clubPath(clubId, {products, productId});
  }
  return clubPath(clubId, {products, productId, action});
}

// The reader behind uploadProductImage. The answer has to be an object before its url can be
// looked up, so the object check comes first.
QString uploadedUrlOf(const QJsonValue &answer) {
  return JsonReader(requireObjectAnswer(answer), "ProductImageUpload").requiredString("url");
}

// "found" must be true and a product given; anything else is an unknown code.
std::optional<ProductOut> foundProductOf(const QJsonValue &answer) {
  const JsonReader reader(requireObjectAnswer(answer), "BarcodeLookup");
  // Anything but true ends the lookup here, so a product that came along with a false flag is not
  // read.
  if (reader.optionalBool("found") != true) {
    return std::nullopt;
  }
  return reader.optionalRecord<ProductOut>("product");
}

// Keeps the order of the items and merges nothing: two items with the same name stay two rows. An
// empty list gives an empty array.
QJsonArray itemsOf(const QList<BulkImportItem> &items) {
  QJsonArray list;
  for (const BulkImportItem &item : items) {
    JsonBody row;
    row.always("name", item.name).always("price_cents", item.priceCents);
    // The optional is tested before it is dereferenced. An empty name counts as no category, so
    // the key is left out instead of being sent as an empty string.
    if (item.categoryName && !item.categoryName->isEmpty()) {
      row.always("category_name", *item.categoryName);
    }
    row.whenGiven("stock_qty", item.stockQty);
    list.append(row.object());
  }
  return list;
}

// Lines stay as the caller gave them: two lines for one product, say 5 and 3 units, go out as two
// entries and are not added up to 8.
QJsonArray receiptLinesOf(const QList<StockReceiptLine> &lines) {
  QJsonArray list;
  for (const StockReceiptLine &line : lines) {
    list.append(JsonBody()
                    .always("product_id", line.productId)
                    .always("qty", line.qty)
                    .whenGiven("unit_cost_cents", line.unitCostCents)
                    .object());
  }
  return list;
}

// Lets updateCategory pass the kind to whenGiven like its other fields. The explicit std::optional
// is needed because a bare string and std::nullopt have no common type for the conditional.
std::optional<QString> wireOf(const std::optional<ProductKind> &kind) {
  return kind ? std::optional(productKindWireValue(*kind)) : std::nullopt;
}

} // namespace

// Taken by value and moved, so the repository becomes a co-owner of the client without a further
// copy of the shared pointer.
ShopRepository::ShopRepository(std::shared_ptr<HttpClient> client) : client_(std::move(client)) {
}

// The fixed word manage stands where productPath puts a product id; upload-image, bulk and
// by-barcode do the same below.
QCoro::Task<QList<ProductOut>> ShopRepository::listProducts(const QString &clubId) const {
  return ServiceCall::get(client_, clubPath(clubId, {products, QStringLiteral("manage")}))
      .list<ProductOut>();
}

// Keep 0 and no value apart in the stock: 0 is sent as a number and means tracked stock with none
// left, while an empty optional is sent as null and means untracked.
QCoro::Task<ProductOut> ShopRepository::createProduct(const QString &clubId,
                                                      const NewProductInput &product) const {
  return ServiceCall::post(client_, clubPath(clubId, {products}))
      .body(JsonBody()
                .always("name", product.name)
                .always("description", product.description)
                .always("price_cents", product.priceCents)
                .always("cost_cents", product.costCents)
                .always("barcode", product.barcode)
                .always("compare_at_price_cents", product.compareAtPriceCents)
                .always("currency", ars)
                .always("category_id", product.categoryId)
                .always("image_url", product.imageUrl)
                .always("stock_qty", product.stockQty)
                .always("low_stock_threshold", product.lowStockThreshold)
                .always("is_featured", product.isFeatured)
                .always("active", product.active))
      .record<ProductOut>();
}

// The fields sent with always overwrite what is stored, so the caller fills them from the current
// product even when only one thing changes. A price change with imageUrl left empty, for example,
// sends image_url as null. The Update fields have a separate state for leaving a value alone.
QCoro::Task<ProductOut> ShopRepository::updateProduct(const QString &clubId,
                                                      const QString &productId,
                                                      const ProductUpdateInput &change) const {
  return ServiceCall::patch(client_, productPath(clubId, productId))
      .body(JsonBody()
                .always("name", change.name)
                .always("description", change.description)
                .always("price_cents", change.priceCents)
                .whenGiven("cost_cents", change.costCents)
                .whenGiven("barcode", change.barcode)
                .whenGiven("compare_at_price_cents", change.compareAtPriceCents)
                .whenGiven("category_id", change.categoryId)
                .always("image_url", change.imageUrl)
                .whenGiven("stock_qty", change.stockQty)
                .whenGiven("low_stock_threshold", change.lowStockThreshold)
                .always("is_featured", change.isFeatured)
                .always("active", change.active))
      .record<ProductOut>();
}

QCoro::Task<> ShopRepository::deleteProduct(const QString &clubId, const QString &productId) const {
  return ServiceCall::del(client_, productPath(clubId, productId)).nothing();
}

QCoro::Task<ProductOut> ShopRepository::duplicateProduct(const QString &clubId,
                                                         const QString &productId) const {
  return ServiceCall::post(client_, productPath(clubId, productId, QStringLiteral("duplicate")))
      .record<ProductOut>();
}

// Relative, so repeating the call counts twice: with 10 in stock, a qty of 5 sent twice ends at
// 20. adjustStock with 5 ends at 5 however often it is sent.
QCoro::Task<ProductOut> ShopRepository::restockProduct(const QString &clubId,
                                                       const QString &productId, int qty) const {
  return ServiceCall::post(client_, productPath(clubId, productId, QStringLiteral("restock")))
      .body(JsonBody().always("qty", qty))
      .record<ProductOut>();
}

QCoro::Task<ProductOut> ShopRepository::adjustStock(const QString &clubId, const QString &productId,
                                                    int stockQty,
                                                    const std::optional<QString> &reason) const {
  // The reason key is present even without a reason, and is then null.
  return ServiceCall::post(client_, productPath(clubId, productId, QStringLiteral("adjust-stock")))
      .body(JsonBody().always("stock_qty", stockQty).always("reason", reason))
      .record<ProductOut>();
}

QCoro::Task<QList<StockMovementOut>>
ShopRepository::listStockMovements(const QString &clubId, const QString &productId) const {
  return ServiceCall::get(client_,
                          productPath(clubId, productId, QStringLiteral("stock-movements")))
      .list<StockMovementOut>();
}

// The request names no product. The returned address reaches one only when the caller sends it as
// imageUrl with createProduct or updateProduct.
QCoro::Task<QString> ShopRepository::uploadProductImage(const QString &clubId,
                                                        const QByteArray &image) const {
  return ServiceCall::post(client_, clubPath(clubId, {products, QStringLiteral("upload-image")}))
      .bytes(image)
      .read<QString>(uploadedUrlOf);
}

// The whole batch travels in one request with one currency for all its rows. An empty list is not
// caught here and is posted as an empty items array.
QCoro::Task<BulkImportResult> ShopRepository::bulkImport(const QString &clubId,
                                                         const QList<BulkImportItem> &items) const {
  return ServiceCall::post(client_, clubPath(clubId, {products, QStringLiteral("bulk")}))
      .body(JsonBody().always("items", itemsOf(items)).always("currency", ars))
      .record<BulkImportResult>();
}

QCoro::Task<std::optional<ProductOut>>
ShopRepository::findProductByBarcode(const QString &clubId, const QString &barcode) const {
  // The code travels as a query value, not as a path segment. Only an answer that was received is
  // judged by foundProductOf; it does not turn a failed request into none.
  return ServiceCall::get(client_, clubPath(clubId, {products, QStringLiteral("by-barcode")}))
      .query(RequestQuery().always("barcode", barcode))
      .read<std::optional<ProductOut>>(foundProductOf);
}

QCoro::Task<QList<ProductCategoryOut>> ShopRepository::listCategories(const QString &clubId) const {
  return ServiceCall::get(client_, clubPath(clubId, {categories, QStringLiteral("manage")}))
      .list<ProductCategoryOut>();
}

// The sort order is fixed at 0, so the caller has no say in the position, and updateCategory does
// not send one either.
QCoro::Task<ProductCategoryOut>
ShopRepository::createCategory(const QString &clubId, ProductKind kind, const QString &name) const {
  return ServiceCall::post(client_, clubPath(clubId, {categories}))
      .body(JsonBody()
                .always("name", name)
                .always("kind", productKindWireValue(kind))
                .always("sort_order", 0))
      .record<ProductCategoryOut>();
}

// A field without a value is left out, so hiding a category takes just active set to false and
// leaves its name and kind out of the body.
QCoro::Task<ProductCategoryOut>
ShopRepository::updateCategory(const QString &clubId, const QString &categoryId,
                               const CategoryUpdateInput &change) const {
  return ServiceCall::patch(client_, clubPath(clubId, {categories, categoryId}))
      .body(JsonBody()
                .whenGiven("name", change.name)
                .whenGiven("kind", wireOf(change.kind))
                .whenGiven("active", change.active))
      .record<ProductCategoryOut>();
}

QCoro::Task<> ShopRepository::deleteCategory(const QString &clubId,
                                             const QString &categoryId) const {
  return ServiceCall::del(client_, clubPath(clubId, {categories, categoryId})).nothing();
}

QCoro::Task<StoreInventoryOut> ShopRepository::getInventory(const QString &clubId) const {
  return ServiceCall::get(client_, clubPath(clubId, {QStringLiteral("store-inventory")}))
      .record<StoreInventoryOut>();
}

QCoro::Task<QList<StoreOrderOut>>
ShopRepository::listOrders(const QString &clubId, const std::optional<QString> &status) const {
  return ServiceCall::get(client_, clubPath(clubId, {QStringLiteral("store-orders")}))
      .query(RequestQuery().whenGiven("status", status))
      .list<StoreOrderOut>();
}

// The status is plain text and goes out as given, unlike a category's kind, which is an enum
// turned into its wire value. Nothing here checks whether the order may move to that status.
QCoro::Task<StoreOrderOut> ShopRepository::updateOrderStatus(const QString &clubId,
                                                             const QString &orderId,
                                                             const QString &status) const {
  return ServiceCall::patch(client_, clubPath(clubId, {QStringLiteral("store-orders"), orderId}))
      .body(JsonBody().always("status", status))
      .record<StoreOrderOut>();
}

QCoro::Task<StoreStatsOut> ShopRepository::getStoreStats(const QString &clubId, int days) const {
  return ServiceCall::get(client_, clubPath(clubId, {QStringLiteral("store-stats")}))
      .query(RequestQuery().always("days", days))
      .record<StoreStatsOut>();
}

QCoro::Task<InvoiceParseResult>
ShopRepository::parseInvoice(const QString &clubId, const QByteArray &photo,
                             std::chrono::milliseconds timeout) const {
  // The time-out is used twice, not split: by default sending gets 60000 ms and receiving gets
  // another 60000 ms.
  return ServiceCall::post(client_, clubPath(clubId, {QStringLiteral("store-invoice-parse")}))
      .bytes(photo)
      .timeouts({.connect = std::nullopt, .send = timeout, .receive = timeout})
      .record<InvoiceParseResult>();
}

// Books all lines with a single request. The result of parseInvoice is not carried over by this
// class; the caller builds the lines from it.
QCoro::Task<StockReceiptResult>
ShopRepository::receiveStock(const QString &clubId, const QList<StockReceiptLine> &lines) const {
  return ServiceCall::post(client_, clubPath(clubId, {QStringLiteral("store-stock-receipts")}))
      .body(JsonBody().always("lines", receiptLinesOf(lines)))
      .record<StockReceiptResult>();
}
