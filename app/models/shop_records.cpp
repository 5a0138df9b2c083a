/*
 * Binds the shop's JSON to C++ structs by declaration instead of hand-written parsing. Each
 * record's fields() builds a table of JSON names once, in a function-local static, and fromJson()
 * hands the object to that table's read(). Entries made with required, optional or byDefault carry
 * a member pointer; checkRequired and checkOptional entries carry only a name and a type, so the
 * struct has no place for those values. Inventory, statistics, import, invoice and order records
 * hold lists of other records bound here. The tables are const and shared by all callers, and
 * there is no other state.
 */
#include "models/shop_records.h"

// The kind of entry follows the member: std::optional members use optional, while byDefault goes
// with plain members whose initializer in the struct is a usable value, such as "ARS" for
// currency, false for isFeatured and true for active. Change the member and its entry together.
const RecordFields<ProductOut> &ProductOut::fields() {
  using R = ProductOut;
  // A local static is built on the first call, so it does not depend on the order in which other
  // files' statics start, and the language guarantees a single build even when threads race to it.
  static const RecordFields<R> table(
      "ProductOut", {
                        field::required("id", &R::id),
                        field::optional("category_id", &R::categoryId),
                        field::required("name", &R::name),
                        field::optional("description", &R::description),
                        field::required("price_cents", &R::priceCents),
                        field::optional("cost_cents", &R::costCents),
                        field::optional("barcode", &R::barcode),
                        field::optional("compare_at_price_cents", &R::compareAtPriceCents),
                        field::byDefault("currency", &R::currency),
                        field::optional("image_url", &R::imageUrl),
                        field::optional("stock_qty", &R::stockQty),
                        field::optional("low_stock_threshold", &R::lowStockThreshold),
                        field::byDefault("is_featured", &R::isFeatured),
                        field::byDefault("active", &R::active),
                        field::required("created_at", &R::createdAt, TimeZoneRule::Local),
                        field::checkRequired<QString>("club_id"),
                    });
  // The reference stays valid until statics are destroyed at exit, so callers can hold it without
  // copying the table.
  return table;
}

// club_id is listed without a member, so the product cannot tell which club it belongs to, and two
// products that differ only there compare equal.
ProductOut ProductOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<ProductCategoryOut> &ProductCategoryOut::fields() {
  using R = ProductCategoryOut;
  // created_at takes the Local rule here as in the product, movement and order tables; keep the
  // four alike, or times from one shop would be read by different rules.
  static const RecordFields<R> table(
      "ProductCategoryOut", {
                                field::required("id", &R::id),
                                field::required("name", &R::name),
                                field::byDefault("kind", &R::kind),
                                field::byDefault("sort_order", &R::sortOrder),
                                field::byDefault("active", &R::active),
                                field::required("created_at", &R::createdAt, TimeZoneRule::Local),
                                field::checkRequired<QString>("club_id"),
                            });
  return table;
}

ProductCategoryOut ProductCategoryOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

// qty_delta and stock_after are separate optionals, so either may be there without the other. Test
// each before doing arithmetic with it: no delta is not the same as a delta of 0.
const RecordFields<StockMovementOut> &StockMovementOut::fields() {
  using R = StockMovementOut;
  static const RecordFields<R> table(
      "StockMovementOut", {
                              field::required("id", &R::id),
                              field::required("kind", &R::kind),
                              field::optional("qty_delta", &R::qtyDelta),
                              field::optional("stock_after", &R::stockAfter),
                              field::required("created_at", &R::createdAt, TimeZoneRule::Local),
                              field::optional("reason", &R::reason),
                          });
  return table;
}

StockMovementOut StockMovementOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

// The counts and values have their own JSON names and are not computed from products, so filtering
// or editing the list later does not update them. currency has no member here; the two totals in
// cents come without one, and only the products inside carry theirs.
const RecordFields<StoreInventoryOut> &StoreInventoryOut::fields() {
  using R = StoreInventoryOut;
  static const RecordFields<R> table(
      "StoreInventoryOut", {
                               field::byDefault("products", &R::products),
                               field::byDefault("tracked_count", &R::trackedCount),
                               field::byDefault("total_units", &R::totalUnits),
                               field::byDefault("low_stock_count", &R::lowStockCount),
                               field::byDefault("out_of_stock_count", &R::outOfStockCount),
                               field::byDefault("inventory_cost_cents", &R::inventoryCostCents),
                               field::byDefault("retail_value_cents", &R::retailValueCents),
                               field::checkOptional<QString>("currency"),
                           });
  return table;
}

StoreInventoryOut StoreInventoryOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

// There is no product id, so the name is the only link back to the catalogue, and nothing here
// makes names unique.
const RecordFields<StoreTopProduct> &StoreTopProduct::fields() {
  using R = StoreTopProduct;
  static const RecordFields<R> table("StoreTopProduct",
                                     {
                                         field::required("name", &R::name),
                                         field::byDefault("qty_sold", &R::qtySold),
                                         field::byDefault("revenue_cents", &R::revenueCents),
                                     });
  return table;
}

StoreTopProduct StoreTopProduct::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

// As with the top products, a stockout can be tied to a catalogue product only by its name.
const RecordFields<StoreStockout> &StoreStockout::fields() {
  using R = StoreStockout;
  static const RecordFields<R> table("StoreStockout",
                                     {
                                         field::required("name", &R::name),
                                         field::byDefault("times_out", &R::timesOut),
                                     });
  return table;
}

StoreStockout StoreStockout::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

// period_days has no member, so a caller that shows the period must remember the number itself.
// The average is taken from its own JSON name instead of dividing revenue_cents by orders_count,
// so no division by 0 orders can arise here.
const RecordFields<StoreStatsOut> &StoreStatsOut::fields() {
  using R = StoreStatsOut;
  static const RecordFields<R> table("StoreStatsOut",
                                     {
                                         field::byDefault("currency", &R::currency),
                                         field::byDefault("orders_count", &R::ordersCount),
                                         field::byDefault("revenue_cents", &R::revenueCents),
                                         field::byDefault("avg_order_cents", &R::avgOrderCents),
                                         field::byDefault("top_products", &R::topProducts),
                                         field::byDefault("stockouts", &R::stockouts),
                                         field::checkRequired<int>("period_days"),
                                     });
  return table;
}

StoreStatsOut StoreStatsOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

// Only row is required, since it is what points the user to the refused line; name and reason
// start as empty strings, so a message built from them must still read well without them.
const RecordFields<BulkImportError> &BulkImportError::fields() {
  using R = BulkImportError;
  static const RecordFields<R> table("BulkImportError", {
                                                            field::required("row", &R::row),
                                                            field::byDefault("name", &R::name),
                                                            field::byDefault("reason", &R::reason),
                                                        });
  return table;
}

BulkImportError BulkImportError::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

// created and errors are independent, so one result can report both, for example 8 products
// created and 2 rows refused. A list with errors in it does not mean that nothing was stored.
const RecordFields<BulkImportResult> &BulkImportResult::fields() {
  using R = BulkImportResult;
  static const RecordFields<R> table(
      "BulkImportResult", {
                              field::byDefault("created", &R::created),
                              field::byDefault("categories_created", &R::categoriesCreated),
                              field::byDefault("errors", &R::errors),
                          });
  return table;
}

BulkImportResult BulkImportResult::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

// qty starts at 1 in the struct, not at 0 like the other quantities. The cost is optional, which
// keeps an unread cost apart from a free item. Of the suggestion only the product id is kept; its
// name and the confidence have no member, so the name to show must be looked up by id.
const RecordFields<InvoiceLine> &InvoiceLine::fields() {
  using R = InvoiceLine;
  static const RecordFields<R> table(
      "InvoiceLine", {
                         field::byDefault("description", &R::description),
                         field::byDefault("qty", &R::qty),
                         field::optional("unit_cost_cents", &R::unitCostCents),
                         field::optional("suggested_product_id", &R::suggestedProductId),
                         field::checkOptional<QString>("suggested_product_name"),
                         field::checkOptional<double>("confidence"),
                     });
  return table;
}

InvoiceLine InvoiceLine::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

// Nothing is required here and lines starts empty, so callers must accept an invoice without
// lines. The currency has no member, which leaves the unit costs of the lines without one.
const RecordFields<InvoiceParseResult> &InvoiceParseResult::fields() {
  using R = InvoiceParseResult;
  static const RecordFields<R> table("InvoiceParseResult",
                                     {
                                         field::byDefault("lines", &R::lines),
                                         field::checkOptional<QString>("currency"),
                                     });
  return table;
}

InvoiceParseResult InvoiceParseResult::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

// Both counts are plain integers that start at 0, so the struct cannot show whether a 0 was sent
// or the count was left out.
const RecordFields<StockReceiptResult> &StockReceiptResult::fields() {
  using R = StockReceiptResult;
  static const RecordFields<R> table("StockReceiptResult",
                                     {
                                         field::byDefault("lines_count", &R::linesCount),
                                         field::byDefault("total_units", &R::totalUnits),
                                     });
  return table;
}

StockReceiptResult StockReceiptResult::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

// The item keeps what was ordered and how many. Its product id, unit price and line total are
// listed without members, so neither a link to the catalogue nor the amount per line can be
// recovered from the struct.
const RecordFields<StoreOrderItemOut> &StoreOrderItemOut::fields() {
  using R = StoreOrderItemOut;
  static const RecordFields<R> table("StoreOrderItemOut",
                                     {
                                         field::required("id", &R::id),
                                         field::required("product_name", &R::productName),
                                         field::required("qty", &R::qty),
                                         field::checkOptional<QString>("product_id"),
                                         field::checkRequired<qint64>("unit_price_cents"),
                                         field::checkRequired<qint64>("line_total_cents"),
                                     });
  return table;
}

StoreOrderItemOut StoreOrderItemOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

// Payment and progress are two separate texts: status is required, while payment_status is
// optional, so do not infer one from the other. Of the amounts only total_cents is kept; with a
// subtotal of 5000 and a discount of 500, neither figure reaches the struct.
const RecordFields<StoreOrderOut> &StoreOrderOut::fields() {
  using R = StoreOrderOut;
  // completed_at is given no time zone rule, unlike created_at, and has no member. If it is ever
  // kept, it needs the same rule as created_at to be comparable with it. items starts as an empty
  // list, so code that walks an order must cope with none.
  static const RecordFields<R> table(
      "StoreOrderOut", {
                           field::required("id", &R::id),
                           field::required("user_id", &R::userId),
                           field::optional("payment_id", &R::paymentId),
                           field::optional("payment_status", &R::paymentStatus),
                           field::required("status", &R::status),
                           field::byDefault("payment_method", &R::paymentMethod),
                           field::optional("coupon_code", &R::couponCode),
                           field::required("total_cents", &R::totalCents),
                           field::required("created_at", &R::createdAt, TimeZoneRule::Local),
                           field::byDefault("items", &R::items),
                           field::checkRequired<QString>("club_id"),
                           field::checkOptional<QString>("booking_id"),
                           field::checkOptional<QString>("fulfillment_mode"),
                           field::checkOptional<QString>("currency"),
                           field::checkRequired<qint64>("subtotal_cents"),
                           field::checkOptional<qint64>("discount_cents"),
                           field::checkOptional<QDateTime>("completed_at"),
                       });
  return table;
}

// Takes the whole order object, nested items included, since the table binds the item list as a
// member like the others.
StoreOrderOut StoreOrderOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}
