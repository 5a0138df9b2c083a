/*
 * Serves a club's shop: its products and their stock, categories, orders, inventory and sales
 * figures, a bulk import and an invoice reading, and fills all of it with demo data. Handlers read
 * JSON items from the shared store, check the request and write back, throwing HttpError to
 * refuse. Stock received, counted or returned by a cancelled order goes through moveStock, which
 * writes a movement beside the new quantity. Products built from a request pass through
 * newProduct, so they share one set of keys. Money is kept in whole cents, and a null stock_qty
 * marks a product whose stock is not counted.
 */
#include "shop_routes.h"

#include "body_reader.h"
#include "club_records.h"
#include "demo_media.h"
#include "resource_routes.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

namespace {

constexpr int bulkImportMaxRows = 1000;

// These three are route patterns with the placeholder left in, for declaring routes. The helpers
// named productsOf, categoriesOf and ordersOf give the store paths for an actual club.
const QString products = QStringLiteral("/clubs/{clubId}/store-products");
const QString categories = QStringLiteral("/clubs/{clubId}/store-categories");
// The order list reaches the store through storePath on this pattern, while moveOrder uses
// ordersOf, so both must come to the same path or the list and the status changes would part ways.
const QString orders = QStringLiteral("/clubs/{clubId}/store-orders");
// The kinds a category may have. bulkImport and seedShopDemo write theirs without calling
// requireKind, so a kind renamed here must be renamed there too.
const QStringList kinds{"bebida", "comida", "kiosco", "cafe", "pro_shop", "indumentaria", "otros"};

QString clubIdOf(const RouteContext &context) {
  return context.param(QStringLiteral("clubId"));
}
QString productsOf(const QString &clubId) {
  return clubPath(clubId, QStringLiteral("store-products"));
}
QString categoriesOf(const QString &clubId) {
  return clubPath(clubId, QStringLiteral("store-categories"));
}
QString ordersOf(const QString &clubId) {
  return clubPath(clubId, QStringLiteral("store-orders"));
}
// Each product has a movement list of its own, beneath its path in the store.
QString movementsOf(const QString &clubId, const QString &productId) {
  return productsOf(clubId) + u'/' + productId + QStringLiteral("/stock-movements");
}

// Returns the product or ends the request with 404. Handlers call it before they write, which is
// what lets them use the result of a later merge without testing it.
QJsonObject requireProduct(const StandinState &state, const QString &clubId, const QString &id) {
  const auto found = state.store.get(productsOf(clubId), id);
  if (!found)
    throw HttpError(404, QStringLiteral("No existe ese producto"));
  return *found;
}

QJsonObject productOf(const StandinState &state, const RouteContext &context) {
  return requireProduct(state, clubIdOf(context), context.param(QStringLiteral("productId")));
}

StandinResponse listOf(const QList<QJsonObject> &items) {
  QJsonArray list;
  for (const QJsonObject &item : items)
    list.append(item);
  return StandinResponse::json(200, list);
}

// Null means that the stock is not counted; 0 is a counted product that has run out. The totals
// and the return of cancelled units depend on this difference.
bool isTracked(const QJsonObject &product) {
  return product.value(QStringLiteral("stock_qty")).isDouble();
}
// An uncounted product gives 0, so callers that must tell it from an empty shelf ask isTracked
// first.
qint64 stockOf(const QJsonObject &product) {
  return product.value(QStringLiteral("stock_qty")).toInteger();
}

// Sets the stock and leaves the movement that explains it.
QJsonObject moveStock(StandinState &state, const QString &clubId, const QJsonObject &product,
                      qint64 newStock, const QString &kind, const QJsonValue &reason) {
  // The product passed in must be as stored at this moment, because its stock_qty is the old
  // figure that the difference is taken from. Going from 8 to 20 records a qty_delta of 12 and a
  // stock_after of 20; an outdated copy would record a difference that does not lead there.
  const QString id = product.value(QStringLiteral("id")).toString();
  state.store.insert(movementsOf(clubId, id),
                     {{QStringLiteral("kind"), kind},
                      {QStringLiteral("qty_delta"), newStock - stockOf(product)},
                      {QStringLiteral("stock_after"), newStock},
                      {QStringLiteral("reason"), reason}},
                     id + QStringLiteral("-move"));
  // The merge result is used unchecked, so the caller must have found the product already. Setting
  // a quantity on an uncounted product makes it a counted one.
  return *state.store.merge(productsOf(clubId), id, {{QStringLiteral("stock_qty"), newStock}});
}

// The comparison is exact, so "Bebida" is refused where "bebida" passes.
void requireKind(const QString &kind) {
  if (!kinds.contains(kind))
    throw HttpError(422, QStringLiteral("El tipo \"%1\" no es un tipo de sección").arg(kind));
}

// Absent values pass and so does 0; whether the field must be there is for the caller to decide.
void requireNotNegative(const BodyReader &body, const QString &key) {
  const std::optional<qint64> value = body.optionalInteger(key);
  if (value && *value < 0)
    throw HttpError(422, QStringLiteral("El campo \"%1\" no puede ser negativo").arg(key));
}

// A barcode names one product of the club.
void requireFreeBarcode(const StandinState &state, const QString &clubId, const QJsonValue &code,
                        const QString &exceptId = {}) {
  // Products without a barcode do not clash with one another. A PATCH that does not mention the
  // barcode also ends here, since the missing key reads as undefined.
  if (!code.isString() || code.toString().isEmpty())
    return;
  for (const QJsonObject &product : state.store.list(productsOf(clubId))) {
    // exceptId lets a product be saved with the barcode it already has. A new product passes none,
    // so any holder of the code is a clash.
    if (product.value(QStringLiteral("barcode")) == code &&
        product.value(QStringLiteral("id")).toString() != exceptId)
      throw HttpError(409, QStringLiteral("Ya hay un producto con ese código de barras"));
  }
}

// Shared by productFields, which reads these keys, and newProduct, which fills the missing ones
// with null. The name of a key decides its type in productFields, so an integer key added here
// must end in "_cents" or be named there, or it is read as text.
const QStringList optionalProductKeys{
    "description", "cost_cents", "barcode",   "compare_at_price_cents",
    "category_id", "image_url",  "stock_qty", "low_stock_threshold"};

// The keys a product takes, type-checked; null clears an optional one.
QJsonObject productFields(const BodyReader &body, bool partial) {
  // Collects the known keys and leaves out the rest of the body, so a caller cannot set "id" or
  // "club_id" this way. With partial set, name and price may be missing; without it both are
  // demanded.
  QJsonObject fields;
  if (!partial || body.has(QStringLiteral("name")))
    fields.insert(QStringLiteral("name"), body.requiredFilledText(QStringLiteral("name")));
  if (!partial || body.has(QStringLiteral("price_cents"))) {
    requireNotNegative(body, QStringLiteral("price_cents"));
    fields.insert(QStringLiteral("price_cents"),
                  body.requiredInteger(QStringLiteral("price_cents")));
  }
  for (const QString &key : optionalProductKeys) {
    // A key that is absent stays out of the result, so a PATCH keeps the stored value, while a key
    // sent as null goes in as null and clears it.
    if (!body.contains(key))
      continue;
    if (key.endsWith(QLatin1String("_cents")) || key == u"stock_qty" ||
        key == u"low_stock_threshold") {
      requireNotNegative(body, key);
      const std::optional<qint64> value = body.optionalInteger(key);
      fields.insert(key, value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null));
    } else {
      fields.insert(key, body.textOrNull(key));
    }
  }
  // Flags not sent stay out as well: a PATCH leaves them as they were, and newProduct gives a new
  // product its defaults.
  for (const char *flag : {"is_featured", "active"}) {
    if (body.has(QString::fromLatin1(flag)))
      fields.insert(QString::fromLatin1(flag), body.requiredBool(QString::fromLatin1(flag)));
  }
  return fields;
}

// Completes the fields so that readers find every key: missing optional ones become null,
// is_featured false and active true. It does not look for a barcode clash, so callers that take a
// code from a request must call requireFreeBarcode before it.
QJsonObject newProduct(StandinState &state, const QString &clubId, QJsonObject fields) {
  for (const QString &key : optionalProductKeys) {
    if (!fields.contains(key))
      fields.insert(key, QJsonValue::Null);
  }
  if (!fields.contains(QStringLiteral("is_featured")))
    fields.insert(QStringLiteral("is_featured"), false);
  if (!fields.contains(QStringLiteral("active")))
    fields.insert(QStringLiteral("active"), true);
  // The club is written over whatever the fields held, which also covers a copied product.
  fields.insert(QStringLiteral("club_id"), clubId);
  fields.insert(QStringLiteral("currency"), QStringLiteral("ARS"));
  return state.store.insert(productsOf(clubId), fields, clubId + QStringLiteral("-product"));
}

void addProductRoutes(ServiceRouteTable &routes, StandinState &state) {
  addAction(routes, QStringLiteral("GET"), products + QStringLiteral("/manage"),
            [&state](RouteContext &context) {
              return listOf(state.store.list(productsOf(clubIdOf(context))));
            });
  addAction(routes, QStringLiteral("POST"), products, [&state](RouteContext &context) {
    const QString clubId = clubIdOf(context);
    const QJsonObject fields = productFields(BodyReader(context.body), false);
    // The check comes before the insert, so a clash answers 409 and leaves no product behind.
    requireFreeBarcode(state, clubId, fields.value(QStringLiteral("barcode")));
    return StandinResponse::json(201, newProduct(state, clubId, fields));
  });
  const QString product = products + QStringLiteral("/{productId}");
  addAction(routes, QStringLiteral("PATCH"), product, [&state](RouteContext &context) {
    const QString clubId = clubIdOf(context);
    // Looking up the product first makes an unknown id answer 404 even when the body is wrong as
    // well.
    const QJsonObject found = productOf(state, context);
    const QJsonObject fields = productFields(BodyReader(context.body), true);
    requireFreeBarcode(state, clubId, fields.value(QStringLiteral("barcode")),
                       found.value(QStringLiteral("id")).toString());
    return StandinResponse::json(
        200, *state.store.merge(productsOf(clubId), found.value(QStringLiteral("id")).toString(),
                                fields));
  });
  addAction(routes, QStringLiteral("DELETE"), product, [&state](RouteContext &context) {
    const QJsonObject found = productOf(state, context);
    // Orders that name the product keep their lines. moveOrder passes over a product that is gone,
    // and statsOf goes by the name kept in the line.
    state.store.remove(productsOf(clubIdOf(context)), found.value(QStringLiteral("id")).toString());
    return StandinResponse::noContent();
  });
  addAction(routes, QStringLiteral("POST"), product + QStringLiteral("/duplicate"),
            [&state](RouteContext &context) {
              QJsonObject copy = productOf(state, context);
              // Without these two keys the insert makes a new item and not a second one under the
              // same id and creation time.
              copy.remove(QStringLiteral("id"));
              copy.remove(QStringLiteral("created_at"));
              copy.insert(QStringLiteral("name"), copy.value(QStringLiteral("name")).toString() +
                                                      QStringLiteral(" (copia)"));
              // A barcode may belong to one product of the club, so the copy starts without it and
              // no clash check is needed.
              copy.insert(QStringLiteral("barcode"), QJsonValue::Null);
              // The copy has no units of its own: a counted product starts at 0, with no movement
              // written, and an uncounted one stays uncounted.
              if (isTracked(copy))
                copy.insert(QStringLiteral("stock_qty"), 0);
              return StandinResponse::json(201, newProduct(state, clubIdOf(context), copy));
            });
  addAction(routes, QStringLiteral("POST"), product + QStringLiteral("/restock"),
            [&state](RouteContext &context) {
              const QJsonObject found = productOf(state, context);
              const qint64 qty = BodyReader(context.body).requiredInteger(QStringLiteral("qty"));
              // Restocking only adds, so 0 and negative quantities are refused; a lower count goes
              // through adjust-stock.
              if (qty <= 0)
                throw HttpError(422, QStringLiteral("La cantidad recibida debe ser mayor que 0"));
              // The new stock is the old one plus what arrived: 8 and 12 give 20. An uncounted
              // product starts from 0, so receiving 12 leaves it counted, with 12.
              return StandinResponse::json(
                  200, moveStock(state, clubIdOf(context), found, stockOf(found) + qty,
                                 QStringLiteral("restock"), QJsonValue::Null));
            });
  addAction(routes, QStringLiteral("POST"), product + QStringLiteral("/adjust-stock"),
            [&state](RouteContext &context) {
              const QJsonObject found = productOf(state, context);
              const BodyReader body(context.body);
              // This is the quantity found on the shelf, not a difference. With 10 stored and 7
              // counted, the movement shows -3; a count equal to the stock still leaves a
              // movement, of 0.
              const qint64 counted = body.requiredInteger(QStringLiteral("stock_qty"));
              if (counted < 0)
                throw HttpError(422, QStringLiteral("El stock contado no puede ser negativo"));
              return StandinResponse::json(200,
                                           moveStock(state, clubIdOf(context), found, counted,
                                                     QStringLiteral("adjustment"),
                                                     body.textOrNull(QStringLiteral("reason"))));
            });
  addAction(routes, QStringLiteral("GET"), product + QStringLiteral("/stock-movements"),
            [&state](RouteContext &context) {
              const QJsonObject found = productOf(state, context);
              QList<QJsonObject> moves = state.store.list(
                  movementsOf(clubIdOf(context), found.value(QStringLiteral("id")).toString()));
              // Turns the store's order round, so the movement it lists last is answered first.
              std::reverse(moves.begin(), moves.end());
              return listOf(moves);
            });
  addAction(
      routes, QStringLiteral("POST"), products + QStringLiteral("/upload-image"),
      [&state](RouteContext &context) {
        // The route is declared Raw because the body is the picture's own bytes, which would be
        // refused as malformed JSON. The file goes into the store and the answer carries a full
        // URL built from its id, ready to be saved as a product's image_url.
        if (context.request.body.isEmpty())
          throw HttpError(422, QStringLiteral("La imagen llegó vacía"));
        const QString id = state.store.addFile(context.request.body);
        return StandinResponse::json(
            200, QJsonObject{
                     {QStringLiteral("url"), state.publicBase + QStringLiteral("/media/") + id}});
      },
      RouteBody::Raw);
  addAction(routes, QStringLiteral("GET"), products + QStringLiteral("/by-barcode"),
            [&state](RouteContext &context) {
              const QString code = context.request.queryValue(QStringLiteral("barcode"));
              for (const QJsonObject &item : state.store.list(productsOf(clubIdOf(context)))) {
                // A null barcode reads as empty text, so without the test for an empty code a
                // request that brings none would find the first product that has no barcode.
                if (!code.isEmpty() && item.value(QStringLiteral("barcode")).toString() == code)
                  return StandinResponse::json(200, QJsonObject{{QStringLiteral("found"), true},
                                                                {QStringLiteral("product"), item}});
              }
              // An unknown code is an ordinary answer with found false and status 200, not a 404,
              // so the caller must look at the flag.
              return StandinResponse::json(200, QJsonObject{{QStringLiteral("found"), false}});
            });
}

// Finds a category by name without regard to case or makes it, and returns its id. The counter
// goes up when one is made, so the caller can report how many are new.
QString categoryNamed(StandinState &state, const QString &clubId, const QString &name,
                      int &created) {
  for (const QJsonObject &category : state.store.list(categoriesOf(clubId))) {
    if (category.value(QStringLiteral("name")).toString().compare(name, Qt::CaseInsensitive) == 0)
      return category.value(QStringLiteral("id")).toString();
  }
  ++created;
  // The new category goes to the end: with seven stored, at 0 to 6, the count taken before the
  // insert gives it 7.
  return state.store
      .insert(categoriesOf(clubId),
              {{QStringLiteral("club_id"), clubId},
               {QStringLiteral("name"), name},
               {QStringLiteral("kind"), QStringLiteral("otros")},
               {QStringLiteral("sort_order"), int(state.store.list(categoriesOf(clubId)).size())},
               {QStringLiteral("active"), true}},
              clubId + QStringLiteral("-category"))
      .value(QStringLiteral("id"))
      .toString();
}

// Each row stands alone: a refused row is reported by its number (from 1) and the others go in.
// One request creates at most bulkImportMaxRows rows, so that it cannot hold the service for
// minutes.
StandinResponse bulkImport(StandinState &state, RouteContext &context) {
  const QString clubId = clubIdOf(context);
  const QJsonArray items = BodyReader(context.body).requiredArray(QStringLiteral("items"));
  // The size is checked before the first row is handled, so a request that is too long creates
  // nothing.
  if (items.size() > bulkImportMaxRows)
    throw HttpError(
        413, QStringLiteral("Se pueden importar hasta %1 filas por pedido").arg(bulkImportMaxRows));
  int created = 0;
  int categoriesCreated = 0;
  QJsonArray errors;
  for (int row = 0; row < items.size(); ++row) {
    // A row that is not an object becomes an empty one here, so the reads below are harmless. The
    // chain of checks asks about that case first, so that such a row is not reported as lacking a
    // name.
    const QJsonObject item = items.at(row).toObject();
    const QString name = item.value(QStringLiteral("name")).toString().trimmed();
    QString reason;
    // Prices must be whole and not negative. toInteger gives 0 for a number that is not whole, so
    // 1500.5 differs from its conversion and is refused, while 1500 equals it and passes.
    const QJsonValue price = item.value(QStringLiteral("price_cents"));
    // Missing or null stock is accepted and leaves the product uncounted; 0 is accepted too and
    // makes it counted but sold out.
    const QJsonValue stock = item.value(QStringLiteral("stock_qty"));
    if (!items.at(row).isObject())
      reason = QStringLiteral("La fila no es un producto");
    else if (name.isEmpty())
      reason = QStringLiteral("Falta el nombre");
    else if (!price.isDouble() || price.toDouble() != double(price.toInteger()) ||
             price.toInteger() < 0)
      reason = QStringLiteral("El precio no es válido");
    else if (!stock.isUndefined() && !stock.isNull() &&
             (!stock.isDouble() || stock.toDouble() != double(stock.toInteger()) ||
              stock.toInteger() < 0))
      reason = QStringLiteral("El stock no es válido");
    if (!reason.isEmpty()) {
      errors.append(QJsonObject{{QStringLiteral("row"), row + 1},
                                {QStringLiteral("name"), name},
                                {QStringLiteral("reason"), reason}});
      continue;
    }
    QJsonObject fields{{QStringLiteral("name"), name}, {QStringLiteral("price_cents"), price}};
    // Categories are looked up once the row has passed, so a refused row does not create one. Rows
    // with "Snacks" and "snacks" share a category, because the second finds what the first made.
    const QString category = item.value(QStringLiteral("category_name")).toString().trimmed();
    if (!category.isEmpty())
      fields.insert(QStringLiteral("category_id"),
                    categoryNamed(state, clubId, category, categoriesCreated));
    if (stock.isDouble())
      fields.insert(QStringLiteral("stock_qty"), stock);
    // A row gives a name, a price, a category and a stock, and nothing else is read from it. The
    // barcode is therefore null and needs no check.
    newProduct(state, clubId, fields);
    ++created;
  }
  // Refused rows do not change the status: the answer is 200 even when no row went in, and the
  // errors list tells which ones failed.
  return StandinResponse::json(
      200, QJsonObject{{QStringLiteral("created"), created},
                       {QStringLiteral("categories_created"), categoriesCreated},
                       {QStringLiteral("errors"), errors}});
}

void addCategoryRoutes(ServiceRouteTable &routes, StandinState &state) {
  addAction(routes, QStringLiteral("GET"), categories + QStringLiteral("/manage"),
            [&state](RouteContext &context) {
              return listOf(state.store.list(categoriesOf(clubIdOf(context))));
            });
  addAction(routes, QStringLiteral("POST"), categories, [&state](RouteContext &context) {
    const BodyReader body(context.body);
    const QString clubId = clubIdOf(context);
    const QString kind = body.requiredText(QStringLiteral("kind"));
    requireKind(kind);
    // A category starts active, and at sort_order 0 when the body gives none.
    return StandinResponse::json(
        201, state.store.insert(
                 categoriesOf(clubId),
                 {{QStringLiteral("club_id"), clubId},
                  {QStringLiteral("name"), body.requiredFilledText(QStringLiteral("name"))},
                  {QStringLiteral("kind"), kind},
                  {QStringLiteral("sort_order"),
                   body.optionalInteger(QStringLiteral("sort_order")).value_or(0)},
                  {QStringLiteral("active"), true}},
                 clubId + QStringLiteral("-category")));
  });
  const QString category = categories + QStringLiteral("/{categoryId}");
  addAction(routes, QStringLiteral("PATCH"), category, [&state](RouteContext &context) {
    const BodyReader body(context.body);
    // Gathers the keys that were sent, so those left out keep their stored values.
    QJsonObject fields;
    if (body.has(QStringLiteral("name")))
      fields.insert(QStringLiteral("name"), body.requiredFilledText(QStringLiteral("name")));
    if (body.has(QStringLiteral("kind"))) {
      requireKind(body.requiredText(QStringLiteral("kind")));
      fields.insert(QStringLiteral("kind"), body.requiredText(QStringLiteral("kind")));
    }
    if (body.has(QStringLiteral("active")))
      fields.insert(QStringLiteral("active"), body.requiredBool(QStringLiteral("active")));
    // The body has been checked by now, so a bad value answers 422 even for an unknown category.
    // An empty result from merge means that the id was not found.
    const auto stored = state.store.merge(categoriesOf(clubIdOf(context)),
                                          context.param(QStringLiteral("categoryId")), fields);
    if (!stored)
      throw HttpError(404, QStringLiteral("No existe esa sección"));
    return StandinResponse::json(200, *stored);
  });
  // Its products stay, without a category.
  addAction(routes, QStringLiteral("DELETE"), category, [&state](RouteContext &context) {
    const QString clubId = clubIdOf(context);
    const QString id = context.param(QStringLiteral("categoryId"));
    // Removing the category also tests that it exists; an unknown id ends here, before any product
    // is touched.
    if (!state.store.remove(categoriesOf(clubId), id))
      throw HttpError(404, QStringLiteral("No existe esa sección"));
    // Clearing the link keeps products from naming a category that is gone.
    for (const QJsonObject &item : state.store.list(productsOf(clubId))) {
      if (item.value(QStringLiteral("category_id")).toString() == id)
        state.store.merge(productsOf(clubId), item.value(QStringLiteral("id")).toString(),
                          {{QStringLiteral("category_id"), QJsonValue::Null}});
    }
    return StandinResponse::noContent();
  });
}

// Lists every product but counts and values just those with counted stock, so tracked_count can be
// smaller than the list.
QJsonObject inventoryOf(const StandinState &state, const QString &clubId) {
  QJsonArray list;
  int tracked = 0;
  qint64 units = 0;
  int low = 0;
  int out = 0;
  qint64 cost = 0;
  qint64 retail = 0;
  for (const QJsonObject &product : state.store.list(productsOf(clubId))) {
    list.append(product);
    if (!isTracked(product))
      continue;
    const qint64 stock = stockOf(product);
    ++tracked;
    units += stock;
    // Out and low exclude each other: a stock of 0 is out even with a threshold of 6, and 8 with a
    // threshold of 10 is low. A stock equal to its threshold is low as well, and without a
    // threshold a product is not counted as low.
    out += stock <= 0 ? 1 : 0;
    const QJsonValue threshold = product.value(QStringLiteral("low_stock_threshold"));
    low += threshold.isDouble() && stock > 0 && stock <= threshold.toInteger() ? 1 : 0;
    // A product with no known cost adds 0 here but still adds to the retail value. For 36 units
    // bought at 60000 and sold at 150000, the sums grow by 2160000 and 5400000 cents.
    cost += stock * product.value(QStringLiteral("cost_cents")).toInteger();
    retail += stock * product.value(QStringLiteral("price_cents")).toInteger();
  }
  return {{QStringLiteral("products"), list},
          {QStringLiteral("tracked_count"), tracked},
          {QStringLiteral("total_units"), units},
          {QStringLiteral("low_stock_count"), low},
          {QStringLiteral("out_of_stock_count"), out},
          {QStringLiteral("inventory_cost_cents"), cost},
          {QStringLiteral("retail_value_cents"), retail},
          {QStringLiteral("currency"), QStringLiteral("ARS")}};
}

QJsonObject statsOf(const StandinState &state, const QString &clubId, int days) {
  // The window slides back from this moment and does not start at midnight: with days 7, an order
  // from seven days and one hour ago is left out.
  const QDateTime since = QDateTime::currentDateTimeUtc().addDays(-days);
  int count = 0;
  qint64 revenue = 0;
  QHash<QString, std::pair<int, qint64>> sold;
  for (const QJsonObject &order : state.store.list(ordersOf(clubId))) {
    // Cancelled orders count for neither the number, the revenue nor the units sold; orders in any
    // other status do, delivered or not.
    if (order.value(QStringLiteral("status")) == QLatin1String("cancelled") ||
        QDateTime::fromString(order.value(QStringLiteral("created_at")).toString(),
                              Qt::ISODateWithMs) < since)
      continue;
    ++count;
    revenue += order.value(QStringLiteral("total_cents")).toInteger();
    for (const QJsonValue &value : order.value(QStringLiteral("items")).toArray()) {
      const QJsonObject item = value.toObject();
      // Sales are added up under the name kept in the order line, so a product removed since then
      // still appears, and one that was renamed appears once under each name. The first access to
      // a name starts both sums at 0.
      auto &entry = sold[item.value(QStringLiteral("product_name")).toString()];
      entry.first += item.value(QStringLiteral("qty")).toInt();
      entry.second += item.value(QStringLiteral("line_total_cents")).toInteger();
    }
  }
  QList<QString> names = sold.keys();
  // The keys of a hash come in no fixed order, so equal quantities are settled by name; otherwise
  // the top five could change from one call to the next.
  std::sort(names.begin(), names.end(), [&sold](const QString &a, const QString &b) {
    return sold.value(a).first != sold.value(b).first ? sold.value(a).first > sold.value(b).first
                                                      : a < b;
  });
  QJsonArray top;
  // mid stops at the end of the list, so fewer than five names give a shorter list.
  for (const QString &name : names.mid(0, 5))
    top.append(QJsonObject{{QStringLiteral("name"), name},
                           {QStringLiteral("qty_sold"), sold.value(name).first},
                           {QStringLiteral("revenue_cents"), sold.value(name).second}});
  QJsonArray stockouts;
  // Lists the counted products that are out of stock now, whatever the period asked for, each with
  // a fixed times_out of 1.
  for (const QJsonObject &product : state.store.list(productsOf(clubId))) {
    if (isTracked(product) && stockOf(product) <= 0)
      stockouts.append(QJsonObject{{QStringLiteral("name"), product.value(QStringLiteral("name"))},
                                   {QStringLiteral("times_out"), 1}});
  }
  // The average is a whole number of cents, rounded down: 1000 over 3 orders gives 333. With no
  // orders it is 0, which also avoids dividing by zero.
  return {{QStringLiteral("period_days"), days},
          {QStringLiteral("currency"), QStringLiteral("ARS")},
          {QStringLiteral("orders_count"), count},
          {QStringLiteral("revenue_cents"), revenue},
          {QStringLiteral("avg_order_cents"), count > 0 ? revenue / count : 0},
          {QStringLiteral("top_products"), top},
          {QStringLiteral("stockouts"), stockouts}};
}

// Where an order may go from each status; a cancellation returns its units to the stock.
bool allowedMove(const QString &from, const QString &to) {
  // Orders only go forward and may skip steps, so "pending" can go straight to "delivered".
  // "delivered" and "cancelled" have no entry and give an empty list, which makes them final. No
  // status leads to itself, so sending the current one again is refused.
  static const QHash<QString, QStringList> moves{
      {QStringLiteral("pending"), {"preparing", "ready", "delivered", "cancelled"}},
      {QStringLiteral("preparing"), {"ready", "delivered", "cancelled"}},
      {QStringLiteral("ready"), {"delivered", "cancelled"}},
  };
  return moves.value(from).contains(to);
}

StandinResponse moveOrder(StandinState &state, RouteContext &context) {
  const QString clubId = clubIdOf(context);
  const QString id = context.param(QStringLiteral("orderId"));
  const auto order = state.store.get(ordersOf(clubId), id);
  if (!order)
    throw HttpError(404, QStringLiteral("No existe ese pedido"));
  const QString to = BodyReader(context.body).requiredText(QStringLiteral("status"));
  const QString from = order->value(QStringLiteral("status")).toString();
  // This must come before the units are returned. As a cancelled order cannot be cancelled again,
  // its units go back to the stock once.
  if (!allowedMove(from, to))
    throw HttpError(409, QStringLiteral("Un pedido \"%1\" no puede pasar a \"%2\"").arg(from, to));
  if (to == u"cancelled") {
    for (const QJsonValue &value : order->value(QStringLiteral("items")).toArray()) {
      const QJsonObject item = value.toObject();
      // The product is read again for every line, so two lines of the same one add up: from a
      // stock of 5, lines of 2 and 3 give 7 and then 10. Products that were removed or are not
      // counted are passed over, and the cancellation goes on.
      const auto product =
          state.store.get(productsOf(clubId), item.value(QStringLiteral("product_id")).toString());
      if (product && isTracked(*product))
        moveStock(state, clubId, *product,
                  stockOf(*product) + item.value(QStringLiteral("qty")).toInteger(),
                  QStringLiteral("cancellation"), QStringLiteral("Pedido cancelado"));
    }
  }
  QJsonObject fields{{QStringLiteral("status"), to}};
  // Delivery alone sets the time of completion; a cancelled order keeps the completed_at it had.
  if (to == u"delivered")
    fields.insert(QStringLiteral("completed_at"), nowIso());
  return StandinResponse::json(200, *state.store.merge(ordersOf(clubId), id, fields));
}

// Books a delivery of goods in two passes over the same lines, the first checking and the second
// writing. A new rule for a line belongs in the first pass, as a throw in the second would leave
// the earlier lines booked.
StandinResponse receiveStock(StandinState &state, RouteContext &context) {
  const QString clubId = clubIdOf(context);
  const QJsonArray lines = BodyReader(context.body).requiredArray(QStringLiteral("lines"));
  // Every line is checked before any stock moves, so a bad line moves nothing.
  for (const QJsonValue &value : lines) {
    const BodyReader line(value);
    // Called for its 404 alone; the product it returns is read anew in the second pass.
    requireProduct(state, clubId, line.requiredText(QStringLiteral("product_id")));
    if (line.requiredInteger(QStringLiteral("qty")) <= 0)
      throw HttpError(422, QStringLiteral("Cada línea recibe al menos una unidad"));
    requireNotNegative(line, QStringLiteral("unit_cost_cents"));
  }
  qint64 units = 0;
  for (const QJsonValue &value : lines) {
    const BodyReader line(value);
    const QString id = line.requiredText(QStringLiteral("product_id"));
    const qint64 qty = line.requiredInteger(QStringLiteral("qty"));
    // A product may stand in several lines, so its stock is read after the earlier ones have been
    // booked: 8 with lines of 12 and 5 becomes 20 and then 25. The copy from before the first line
    // would end at 13.
    const QJsonObject product = requireProduct(state, clubId, id);
    moveStock(state, clubId, product, stockOf(product) + qty, QStringLiteral("restock"),
              QStringLiteral("Recepción de mercadería"));
    // A line without a cost leaves the known one alone. When a product comes twice with different
    // costs, the later line's stays.
    if (const auto cost = line.optionalInteger(QStringLiteral("unit_cost_cents")))
      state.store.merge(productsOf(clubId), id, {{QStringLiteral("cost_cents"), *cost}});
    units += qty;
  }
  return StandinResponse::json(200, QJsonObject{{QStringLiteral("lines_count"), int(lines.size())},
                                                {QStringLiteral("total_units"), units}});
}

// The same lines for every photo: what a supplier of drinks and pro-shop goods would bill.
StandinResponse readInvoice(StandinState &state, RouteContext &context) {
  // The photo is only tested for being there; its content has no influence on the lines answered.
  if (context.request.body.isEmpty())
    throw HttpError(422, QStringLiteral("La foto llegó vacía"));
  const QString clubId = clubIdOf(context);
  // Looks for a product of this club by its exact name. One that was renamed or removed gives
  // null, so the line comes back without a suggestion.
  const auto suggestion = [&](const QString &name) -> QJsonValue {
    for (const QJsonObject &product : state.store.list(productsOf(clubId))) {
      if (product.value(QStringLiteral("name")).toString() == name)
        return product.value(QStringLiteral("id"));
    }
    return QJsonValue::Null;
  };
  // Builds one line of the answer. The suggested id, its name and the confidence are null together
  // when no product matches, so a confidence is not shown without a suggestion.
  const auto line = [&](const QString &text, int qty, qint64 cost, const QString &match,
                        double confidence) {
    const QJsonValue id = suggestion(match);
    return QJsonObject{
        {QStringLiteral("description"), text},
        {QStringLiteral("qty"), qty},
        {QStringLiteral("unit_cost_cents"), cost},
        {QStringLiteral("suggested_product_id"), id},
        {QStringLiteral("suggested_product_name"),
         id.isNull() ? QJsonValue::Null : QJsonValue(match)},
        {QStringLiteral("confidence"), id.isNull() ? QJsonValue::Null : QJsonValue(confidence)}};
  };
  // The names to match repeat those in seedShopDemo letter by letter; changing one there without
  // the other loses the suggestion.
  return StandinResponse::json(
      200, QJsonObject{{QStringLiteral("currency"), QStringLiteral("ARS")},
                       {QStringLiteral("lines"),
                        QJsonArray{line(QStringLiteral("AGUA MINERAL 500CC X12"), 24, 60000,
                                        QStringLiteral("Agua mineral 500 ml"), 0.92),
                                   line(QStringLiteral("GATORADE 500 ML SURT."), 12, 110000,
                                        QStringLiteral("Gatorade 500 ml"), 0.88),
                                   line(QStringLiteral("TUBO PELOTAS HEAD PADEL PRO X3"), 6, 650000,
                                        QStringLiteral("Pelotas Head Padel Pro x3"), 0.8),
                                   line(QStringLiteral("FLETE"), 1, 350000, QString(), 0)}}});
}

void addOrderRoutes(ServiceRouteTable &routes, StandinState &state) {
  // Only the list is declared here. merge must stay false: the builder's PATCH would be declared
  // first and win over the one below, and statuses would then change without the check on moves or
  // the return of stock.
  addCollection(
      routes, state, orders,
      {.filters = {{QStringLiteral("status"), FilterKind::Equals, {QStringLiteral("status")}}},
       .create = false,
       .read = false,
       .replace = false,
       .merge = false,
       .remove = false});
  addAction(routes, QStringLiteral("PATCH"), orders + QStringLiteral("/{orderId}"),
            [&state](RouteContext &context) { return moveOrder(state, context); });
  addAction(routes, QStringLiteral("GET"), QStringLiteral("/clubs/{clubId}/store-inventory"),
            [&state](RouteContext &context) {
              return StandinResponse::json(200, inventoryOf(state, clubIdOf(context)));
            });
  addAction(routes, QStringLiteral("GET"), QStringLiteral("/clubs/{clubId}/store-stats"),
            [&state](RouteContext &context) {
              bool ok = false;
              // A missing parameter fails the conversion just as "abc" does, so the caller must
              // always name the period; there is no default.
              const int days = context.request.queryValue(QStringLiteral("days")).toInt(&ok);
              if (!ok || days <= 0)
                throw HttpError(422, QStringLiteral("\"days\" debe ser un número de días"));
              return StandinResponse::json(200, statsOf(state, clubIdOf(context), days));
            });
  // Raw because the body is a photo and not JSON.
  addAction(
      routes, QStringLiteral("POST"), QStringLiteral("/clubs/{clubId}/store-invoice-parse"),
      [&state](RouteContext &context) { return readInvoice(state, context); }, RouteBody::Raw);
  addAction(routes, QStringLiteral("POST"), QStringLiteral("/clubs/{clubId}/store-stock-receipts"),
            [&state](RouteContext &context) { return receiveStock(state, context); });
}

// One row of the demo catalogue, with plain markers that seedShopDemo turns into JSON nulls: a
// null barcode, a cost of 0, a category of -1 and a stock of -1. The low threshold is ignored when
// the stock is -1.
struct DemoProduct {
  const char *name;
  int category; // index into the demo categories, -1 for none
  qint64 priceCents;
  qint64 costCents;
  const char *barcode;
  int stock; // -1 untracked
  int low;
  bool featured;
};

} // namespace

// Declares all the shop's routes. The handlers hold a reference to the state, so it must live as
// long as the table.
void addShopRoutes(ServiceRouteTable &routes, StandinState &state) {
  addProductRoutes(routes, state);
  // No POST is declared on a single product's path, so "bulk" is not taken for a product id,
  // whatever the order of these calls.
  addAction(routes, QStringLiteral("POST"), products + QStringLiteral("/bulk"),
            [&state](RouteContext &context) { return bulkImport(state, context); });
  addCategoryRoutes(routes, state);
  addOrderRoutes(routes, state);
}

// Fills a club's shop in the order that the links need: categories first, then products that hold
// their ids, then orders that hold the products' ids. The links are positions in the lists below,
// so a row put in the middle shifts every later position that the code refers to.
void seedShopDemo(StandinState &state, const QString &clubId) {
  const QList<std::pair<const char *, const char *>> sections{
      {"Bebidas", "bebida"}, {"Comida", "comida"},     {"Kiosco", "kiosco"},
      {"Café", "cafe"},      {"Pro shop", "pro_shop"}, {"Indumentaria", "indumentaria"},
      {"Varios", "otros"}};
  QStringList categoryIds;
  for (int i = 0; i < sections.size(); ++i) {
    // Ids count from 1 and carry "demo", as in "club-demo-category-demo-1", so they can be told
    // from those built on the plain "-category" prefix.
    const QString id = QStringLiteral("%1-category-demo-%2").arg(clubId).arg(i + 1);
    categoryIds.append(id);
    // The position doubles as the sort order. The last section, at position 6, is inactive, so the
    // demo has one of those to show.
    state.store.insert(categoriesOf(clubId),
                       {{QStringLiteral("id"), id},
                        {QStringLiteral("club_id"), clubId},
                        {QStringLiteral("name"), QString::fromUtf8(sections.at(i).first)},
                        {QStringLiteral("kind"), QString::fromLatin1(sections.at(i).second)},
                        {QStringLiteral("sort_order"), i},
                        {QStringLiteral("active"), i != 6}});
  }
  // Rows are referred to by position: the orders below name their product that way, 8 gets a price
  // to compare with and 11 is inactive. The stocks cover the cases inventoryOf tells apart: 36
  // against a threshold of 12 is plenty, 8 against 10 is low, 0 is out and -1 is uncounted.
  const QList<DemoProduct> demo{
      {"Agua mineral 500 ml", 0, 150000, 60000, "7790895000997", 36, 12, true},
      {"Gatorade 500 ml", 0, 250000, 110000, "7792170007301", 8, 10, false},
      {"Cerveza Quilmes lata", 0, 300000, 140000, "7792798007387", 0, 6, false},
      {"Tostado de jamón y queso", 1, 450000, 180000, nullptr, -1, 0, false},
      {"Alfajor Havanna", 2, 220000, 120000, "7790580134600", 20, 5, false},
      {"Café con leche", 3, 280000, 70000, nullptr, -1, 0, false},
      {"Pelotas Head Padel Pro x3", 4, 1100000, 650000, "0724794371102", 15, 4, true},
      {"Overgrip Bullpadel x3", 4, 650000, 300000, "8435484000417", 3, 5, false},
      {"Paleta Bullpadel Vertex", 4, 32000000, 21000000, "8435484039516", 2, 1, true},
      {"Remera del club", 5, 1800000, 900000, "2000000000015", 12, 3, false},
      {"Toalla", 5, 900000, 400000, nullptr, 0, 2, false},
      {"Estacionamiento por hora", -1, 100000, 0, nullptr, -1, 0, false},
  };
  // Forty days back leaves room for the sale movement twenty days later, which still falls in the
  // past.
  const QDateTime created = QDateTime::currentDateTimeUtc().addDays(-40);
  QStringList productIds;
  for (int i = 0; i < demo.size(); ++i) {
    const DemoProduct &p = demo.at(i);
    const QString id = QStringLiteral("%1-product-demo-%2").arg(clubId).arg(i + 1);
    productIds.append(id);
    // Written straight to the store and not through newProduct, because the demo fixes the ids and
    // creation times. A key added to products must therefore be added here too. The picture is
    // made and stored for featured products alone.
    state.store.insert(
        productsOf(clubId),
        {{QStringLiteral("id"), id},
         {QStringLiteral("club_id"), clubId},
         {QStringLiteral("category_id"),
          p.category < 0 ? QJsonValue::Null : QJsonValue(categoryIds.at(p.category))},
         {QStringLiteral("name"), QString::fromUtf8(p.name)},
         {QStringLiteral("description"), QJsonValue::Null},
         {QStringLiteral("price_cents"), p.priceCents},
         {QStringLiteral("cost_cents"),
          p.costCents > 0 ? QJsonValue(p.costCents) : QJsonValue::Null},
         {QStringLiteral("barcode"),
          p.barcode ? QJsonValue(QString::fromLatin1(p.barcode)) : QJsonValue::Null},
         {QStringLiteral("compare_at_price_cents"),
          i == 8 ? QJsonValue(qint64(35000000)) : QJsonValue::Null},
         {QStringLiteral("currency"), QStringLiteral("ARS")},
         {QStringLiteral("image_url"),
          p.featured ? QJsonValue(storeDemoMedia(state.store,
                                                 demoPicture(QString::fromUtf8(p.name),
                                                             QStringLiteral("#2E7D32"), 480, 480)))
                     : QJsonValue::Null},
         {QStringLiteral("stock_qty"), p.stock < 0 ? QJsonValue::Null : QJsonValue(p.stock)},
         {QStringLiteral("low_stock_threshold"),
          p.stock < 0 ? QJsonValue::Null : QJsonValue(p.low)},
         {QStringLiteral("is_featured"), p.featured},
         {QStringLiteral("active"), i != 11},
         {QStringLiteral("created_at"), isoUtc(created)}});
    // Counted products get a history that ends at their present stock: 36 units start with a
    // delivery of 42, and the sale of 6 below brings them to 36. Uncounted ones have no movements.
    if (p.stock >= 0) {
      const QString moves = movementsOf(clubId, id);
      state.store.insert(moves,
                         {{QStringLiteral("kind"), QStringLiteral("restock")},
                          {QStringLiteral("qty_delta"), p.stock + 6},
                          {QStringLiteral("stock_after"), p.stock + 6},
                          {QStringLiteral("reason"), QStringLiteral("Stock inicial")},
                          {QStringLiteral("created_at"), isoUtc(created)}},
                         id + QStringLiteral("-move"));
      // Inserted after the delivery, so the list route, which reverses the order, can show the
      // sale first.
      state.store.insert(moves,
                         {{QStringLiteral("kind"), QStringLiteral("sale")},
                          {QStringLiteral("qty_delta"), -6},
                          {QStringLiteral("stock_after"), p.stock},
                          {QStringLiteral("reason"), QJsonValue::Null},
                          {QStringLiteral("created_at"), isoUtc(created.addDays(20))}},
                         id + QStringLiteral("-move"));
    }
  }
  struct DemoOrder {
    const char *status;
    const char *user;
    int product;
    int qty;
    int daysAgo;
    const char *paymentStatus;
  };
  // Every status that allowedMove knows appears, with "delivered" twice. For a period of 7 days,
  // statsOf counts the first four orders, 4500000 cents and 1125000 on average; the fifth is too
  // old and the sixth is cancelled.
  const QList<DemoOrder> demoOrders{
      {"pending", "player-1", 0, 2, 0, "pending"}, {"preparing", "player-2", 6, 1, 0, "paid"},
      {"ready", "player-3", 9, 1, 1, "paid"},      {"delivered", "player-4", 7, 2, 3, "paid"},
      {"delivered", "player-5", 1, 4, 10, "paid"}, {"cancelled", "player-6", 4, 3, 2, "expired"},
  };
  for (int i = 0; i < demoOrders.size(); ++i) {
    const DemoOrder &o = demoOrders.at(i);
    const DemoProduct &p = demo.at(o.product);
    // Each order has a single line, so this one figure serves as line total, subtotal and total:
    // two bottles of water at 150000 make 300000.
    const qint64 total = p.priceCents * o.qty;
    const QString id = QStringLiteral("%1-order-demo-%2").arg(clubId).arg(i + 1);
    // The extra hour for each position keeps orders of the same day apart: the first two are one
    // and two hours old.
    const QDateTime at =
        QDateTime::currentDateTimeUtc().addDays(-o.daysAgo).addSecs(-3600 * (i + 1));
    // The line keeps its own copy of the name and price, so later changes to the product do not
    // reach it. Inserting an order leaves the stock as it is, and a delivered one gets a
    // completion time half an hour after its creation.
    state.store.insert(
        ordersOf(clubId),
        {{QStringLiteral("id"), id},
         {QStringLiteral("club_id"), clubId},
         {QStringLiteral("user_id"), QString::fromLatin1(o.user)},
         {QStringLiteral("booking_id"), QJsonValue::Null},
         {QStringLiteral("payment_id"), QStringLiteral("%1-payment").arg(id)},
         {QStringLiteral("payment_status"), QString::fromLatin1(o.paymentStatus)},
         {QStringLiteral("status"), QString::fromLatin1(o.status)},
         {QStringLiteral("fulfillment_mode"), QStringLiteral("pickup")},
         {QStringLiteral("payment_method"), QStringLiteral("mercadopago")},
         {QStringLiteral("coupon_code"),
          i == 3 ? QJsonValue(QStringLiteral("PADEL10")) : QJsonValue::Null},
         {QStringLiteral("currency"), QStringLiteral("ARS")},
         {QStringLiteral("subtotal_cents"), total},
         {QStringLiteral("discount_cents"), 0},
         {QStringLiteral("total_cents"), total},
         {QStringLiteral("created_at"), isoUtc(at)},
         {QStringLiteral("completed_at"), QString::fromLatin1(o.status) == u"delivered"
                                              ? QJsonValue(isoUtc(at.addSecs(1800)))
                                              : QJsonValue::Null},
         {QStringLiteral("items"),
          QJsonArray{QJsonObject{{QStringLiteral("id"), id + QStringLiteral("-item-1")},
                                 {QStringLiteral("product_id"), productIds.at(o.product)},
                                 {QStringLiteral("product_name"), QString::fromUtf8(p.name)},
                                 {QStringLiteral("qty"), o.qty},
                                 {QStringLiteral("unit_price_cents"), p.priceCents},
                                 {QStringLiteral("line_total_cents"), total}}}}});
  }
}
