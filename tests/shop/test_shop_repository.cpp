/*
 * Checks the requests the shop repository sends and how it reads the answers, against a local fake
 * service made anew for each test row. A large table pairs one repository call with the method,
 * path, body and answer that belong to it, and one shared body runs the rows. The other tests
 * first register a route on the fake, then run the call and look at the value, the exception or
 * the number of requests. The last group covers time-outs by holding answers back or by leaving
 * the upload unread.
 */
#include "core/http/build_http_client.h"
#include "core/json/format_error.h"
#include "repositories/shop_repository.h"
#include "support/fake_service.h"
#include "support/repository_table.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QJsonArray>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;
using Call = RepositoryCall<ShopRepository>;

namespace {

// An id that needs encoding: a raw "/" would reach another path.
const QString clubId = QStringLiteral("club 7/ñ");
// The encoded form of clubId, written out by hand so that the test does not repeat the code it
// checks: the space becomes %20, "/" becomes %2F and "ñ" its two UTF-8 bytes, %C3%B1.
const QString club = QStringLiteral("/clubs/club%207%2F%C3%B1");
const QString products = club + "/store-products";

// The id holds a "/" as well, so the lookup test can see it come back unchanged while the update
// and delete rows see it encoded in the path.
const QJsonObject productAnswer{{"id", "p/1"},
                                {"club_id", clubId},
                                {"name", "Agua mineral"},
                                {"price_cents", 150000},
                                {"created_at", "2025-03-01T10:00:00"}};
// Has no kind and no sort order: the category calls must accept an answer that leaves them out.
const QJsonObject categoryAnswer{
    {"id", "k1"}, {"club_id", clubId}, {"name", "Bebidas"}, {"created_at", "2025-03-01T10:00:00"}};
const QJsonObject orderAnswer{{"id", "o1"},
                              {"club_id", clubId},
                              {"user_id", "u1"},
                              {"status", "ready"},
                              {"total_cents", 4000},
                              {"subtotal_cents", 4000},
                              {"created_at", "2025-03-01T10:00:00"}};

// The zero byte in the middle is deliberate: code that treats the photo as a C string would send 4
// bytes instead of 13.
const char photoBytes[] = "\xff\xd8\xff\xe0\0JFIF raw";
// The explicit length keeps what follows the zero byte, and the "- 1" drops the terminator the
// compiler adds to the literal.
const QByteArray photo(photoBytes, sizeof photoBytes - 1);

// The smallest update the rows start from. It leaves cost, barcode, compare-at price, category,
// stock and threshold in their "not given" state, so each row shows only what it changes.
// isFeatured is true so that the sent value differs from the false a new product gets.
ProductUpdateInput baseUpdate() {
  return {.name = "Agua", .priceCents = 150000, .isFeatured = true};
}

} // namespace

// Makes the call type known to Qt's meta-type system, which test data columns need.
Q_DECLARE_METATYPE(Call)

class TestShopRepository : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeService> fake_;

  // The options count only when they carry a base URL: without one, the other settings are ignored
  // and the usual client with the token "tok" is built. A test that wants its own time-out must
  // therefore set baseUrl too, as invoiceOutlastsTheClientsReceiveTimeout does. It reads fake_, so
  // it can only be called between init and cleanup.
  ShopRepository repository(HttpClient::Options options = {}) const {
    if (options.baseUrl.isEmpty()) {
      return ShopRepository(buildHttpClient(fake_->baseUrl(), QStringLiteral("tok")));
    }
    return ShopRepository(HttpClient::create(options));
  }

private slots:
  // QtTest runs this before each data row too, so routes and counted requests never carry over
  // from one row to the next.
  void init() { fake_ = std::make_unique<FakeService>(); }
  void cleanup() { fake_.reset(); }

  // Each row gives, in this order, the call, the method, the encoded path with its query, the kind
  // of body, the JSON body and the answer. The values are streamed by position, so a new row has
  // to keep that order.
  void sendsOneRequestPerOperation_data() {
    addOperationColumns<ShopRepository>();
    // Spelled out because a null in the expected body means "the key is sent with null", which is
    // a different request from one without the key.
    const QJsonValue null(QJsonValue::Null);
    // Serves twice: as the JSON body of rows that send no JSON, and as the empty object some calls
    // get for an answer.
    const QJsonObject none;
    const QJsonValue list = QJsonArray{productAnswer};

    QTest::newRow("listProducts") << operation<ShopRepository>([](auto &r) {
      return r.listProducts(clubId);
    }) << "GET" << products + "/manage"
                                  << SentBody::nothing << none << list;
    // A new product sends its full set of 13 keys: what the caller left unset goes as null, and
    // the currency, is_featured and active go with their defaults.
    QTest::newRow("createProduct sends its nulls and ARS")
        << operation<ShopRepository>([](auto &r) {
             return r.createProduct(clubId, {.name = "Agua", .priceCents = 150000});
           })
        << "POST" << products << SentBody::json
        << QJsonObject{{"name", "Agua"},
                       {"description", null},
                       {"price_cents", 150000},
                       {"cost_cents", null},
                       {"barcode", null},
                       {"compare_at_price_cents", null},
                       {"currency", "ARS"},
                       {"category_id", null},
                       {"image_url", null},
                       {"stock_qty", null},
                       {"low_stock_threshold", null},
                       {"is_featured", false},
                       {"active", true}}
        << QJsonValue(productAnswer);
    // The telling values are stockQty 0 and active false: they must go out as 0 and false, not be
    // taken for unset and turned into null or the default.
    QTest::newRow("createProduct with every value") << operation<ShopRepository>([](auto &r) {
      return r.createProduct(clubId, {.name = "Paleta",
                                      .description = QString("Carbono"),
                                      .priceCents = 25000000,
                                      .costCents = qint64(18000000),
                                      .barcode = QString("7790001"),
                                      .compareAtPriceCents = qint64(28000000),
                                      .categoryId = QString("k2"),
                                      .imageUrl = QString("https://cdn/p.png"),
                                      .stockQty = 0,
                                      .lowStockThreshold = 2,
                                      .isFeatured = true,
                                      .active = false});
    }) << "POST" << products << SentBody::json << QJsonObject{{"name", "Paleta"},
                                                              {"description", "Carbono"},
                                                              {"price_cents", 25000000},
                                                              {"cost_cents", 18000000},
                                                              {"barcode", "7790001"},
                                                              {"compare_at_price_cents", 28000000},
                                                              {"currency", "ARS"},
                                                              {"category_id", "k2"},
                                                              {"image_url", "https://cdn/p.png"},
                                                              {"stock_qty", 0},
                                                              {"low_stock_threshold", 2},
                                                              {"is_featured", true},
                                                              {"active", false}}
                                                    << QJsonValue(productAnswer);
    // Two kinds of unset field meet here. Cost, barcode, compare-at price, category, stock and
    // threshold stay out of the body, so nothing is said about them. Description and image_url are
    // sent as null even though the caller did not mention them, so a caller that wants to keep
    // them has to pass their present values.
    QTest::newRow("updateProduct leaves out what is not given")
        << operation<ShopRepository>(
               [](auto &r) { return r.updateProduct(clubId, "p/1", baseUpdate()); })
        << "PATCH" << products + "/p%2F1" << SentBody::json
        << QJsonObject{{"name", "Agua"},    {"description", null}, {"price_cents", 150000},
                       {"image_url", null}, {"is_featured", true}, {"active", true}}
        << QJsonValue(productAnswer);
    // Once given, each of the six optional changes appears in the body, a stock of 0 included.
    QTest::newRow("updateProduct sends values")
        << operation<ShopRepository>([](auto &r) {
             ProductUpdateInput change = baseUpdate();
             change.costCents = qint64(90000);
             change.barcode = QString("779");
             change.compareAtPriceCents = qint64(180000);
             change.categoryId = QString("k1");
             change.stockQty = 0;
             change.lowStockThreshold = 5;
             change.imageUrl = QString("https://cdn/a.png");
             return r.updateProduct(clubId, "p/1", change);
           })
        << "PATCH" << products + "/p%2F1" << SentBody::json
        << QJsonObject{{"name", "Agua"},        {"description", null},
                       {"price_cents", 150000}, {"cost_cents", 90000},
                       {"barcode", "779"},      {"compare_at_price_cents", 180000},
                       {"category_id", "k1"},   {"image_url", "https://cdn/a.png"},
                       {"stock_qty", 0},        {"low_stock_threshold", 5},
                       {"is_featured", true},   {"active", true}}
        << QJsonValue(productAnswer);
    // The third state of Update: clear() sends the key with null, where "not given" leaves the key
    // out. For the cost, the three rows give no cost_cents at all, then 90000, then null.
    QTest::newRow("updateProduct clears with null")
        << operation<ShopRepository>([](auto &r) {
             ProductUpdateInput change = baseUpdate();
             change.costCents = Update<qint64>::clear();
             change.barcode = Update<QString>::clear();
             change.compareAtPriceCents = Update<qint64>::clear();
             change.categoryId = Update<QString>::clear();
             change.stockQty = Update<int>::clear();
             change.lowStockThreshold = Update<int>::clear();
             return r.updateProduct(clubId, "p/1", change);
           })
        << "PATCH" << products + "/p%2F1" << SentBody::json
        << QJsonObject{{"name", "Agua"},        {"description", null},
                       {"price_cents", 150000}, {"cost_cents", null},
                       {"barcode", null},       {"compare_at_price_cents", null},
                       {"category_id", null},   {"image_url", null},
                       {"stock_qty", null},     {"low_stock_threshold", null},
                       {"is_featured", true},   {"active", true}}
        << QJsonValue(productAnswer);
    // The slash of the id "p/1" has to arrive as %2F; left raw, it would add a path segment and
    // name another resource.
    QTest::newRow("deleteProduct")
        << operation<ShopRepository>([](auto &r) { return r.deleteProduct(clubId, "p/1"); })
        << "DELETE" << products + "/p%2F1" << SentBody::nothing << none << QJsonValue(none);
    QTest::newRow("duplicateProduct")
        << operation<ShopRepository>([](auto &r) { return r.duplicateProduct(clubId, "p1"); })
        << "POST" << products + "/p1/duplicate" << SentBody::nothing << none
        << QJsonValue(productAnswer);
    // Restocking sends units under "qty", while adjustStock below sends a level under "stock_qty";
    // mixing up the two keys would change the meaning of the number.
    QTest::newRow("restockProduct")
        << operation<ShopRepository>([](auto &r) { return r.restockProduct(clubId, "p1", 24); })
        << "POST" << products + "/p1/restock" << SentBody::json << QJsonObject{{"qty", 24}}
        << QJsonValue(productAnswer);
    // A level of 0 is a real adjustment and is sent as 0.
    QTest::newRow("adjustStock with a reason")
        << operation<ShopRepository>(
               [](auto &r) { return r.adjustStock(clubId, "p1", 0, QString("Rotura")); })
        << "POST" << products + "/p1/adjust-stock" << SentBody::json
        << QJsonObject{{"stock_qty", 0}, {"reason", "Rotura"}} << QJsonValue(productAnswer);
    // Without a reason the key stays in the body with null, unlike the optional fields of an
    // update, which are left out.
    QTest::newRow("adjustStock without a reason") << operation<ShopRepository>([](auto &r) {
      return r.adjustStock(clubId, "p1", 7, std::nullopt);
    }) << "POST" << products + "/p1/adjust-stock" << SentBody::json
                                                  << QJsonObject{{"stock_qty", 7}, {"reason", null}}
                                                  << QJsonValue(productAnswer);
    QTest::newRow("listStockMovements")
        << operation<ShopRepository>([](auto &r) { return r.listStockMovements(clubId, "p1"); })
        << "GET" << products + "/p1/stock-movements" << SentBody::nothing << none
        << QJsonValue(QJsonArray{QJsonObject{
               {"id", "m1"}, {"kind", "restock"}, {"created_at", "2025-03-01T10:00:00"}}});
    // The JSON column is empty because the body is bytes: the photo to compare with is handed to
    // runOperationRow.
    QTest::newRow("uploadProductImage")
        << operation<ShopRepository>([](auto &r) { return r.uploadProductImage(clubId, photo); })
        << "POST" << products + "/upload-image" << SentBody::bytes << none
        << QJsonValue(QJsonObject{{"url", "https://cdn/p.png"}});
    // Items drop what they do not have, where createProduct sends null. Water carries two keys;
    // Gatorade keeps its stock of 0; Grip shows that a null QString given as the category name
    // drops the key as well. The currency is sent once, beside the items.
    QTest::newRow("bulkImport")
        << operation<ShopRepository>([](auto &r) {
             return r.bulkImport(
                 clubId, {{.name = "Agua", .priceCents = 150000},
                          {.name = "Gatorade",
                           .priceCents = 250000,
                           .categoryName = QString("Bebidas"),
                           .stockQty = 0},
                          {.name = "Grip", .priceCents = 90000, .categoryName = QString()}});
           })
        << "POST" << products + "/bulk" << SentBody::json
        << QJsonObject{{"items", QJsonArray{QJsonObject{{"name", "Agua"}, {"price_cents", 150000}},
                                            QJsonObject{{"name", "Gatorade"},
                                                        {"price_cents", 250000},
                                                        {"category_name", "Bebidas"},
                                                        {"stock_qty", 0}},
                                            QJsonObject{{"name", "Grip"}, {"price_cents", 90000}}}},
                       {"currency", "ARS"}}
        << QJsonValue(QJsonObject{{"created", 3}});
    // The code "77 9+1" has to become 77%209%2B1. A raw "+" in a query is read as a space by many
    // servers, which would look up another code.
    QTest::newRow("findProductByBarcode encodes the code")
        << operation<ShopRepository>(
               [](auto &r) { return r.findProductByBarcode(clubId, "77 9+1"); })
        << "GET" << products + "/by-barcode?barcode=77%209%2B1" << SentBody::nothing << none
        << QJsonValue(QJsonObject{{"found", false}});
    QTest::newRow("listCategories")
        << operation<ShopRepository>([](auto &r) { return r.listCategories(clubId); }) << "GET"
        << club + "/store-categories/manage" << SentBody::nothing << none
        << QJsonValue(QJsonArray{categoryAnswer});
    // The enum value proShop goes out as "pro_shop", and sort_order is sent as 0 though the caller
    // gives none.
    QTest::newRow("createCategory")
        << operation<ShopRepository>(
               [](auto &r) { return r.createCategory(clubId, ProductKind::proShop, "Paletas"); })
        << "POST" << club + "/store-categories" << SentBody::json
        << QJsonObject{{"name", "Paletas"}, {"kind", "pro_shop"}, {"sort_order", 0}}
        << QJsonValue(categoryAnswer);
    // Only the given fields are sent: no active and no sort_order here.
    QTest::newRow("updateCategory with name and kind") << operation<ShopRepository>([](auto &r) {
      return r.updateCategory(clubId, "k1", {.name = QString("Café"), .kind = ProductKind::cafe});
    }) << "PATCH" << club + "/store-categories/k1" << SentBody::json
                                                       << QJsonObject{{"name", "Café"},
                                                                      {"kind", "cafe"}}
                                                       << QJsonValue(categoryAnswer);
    // A false that is given must still be sent; dropping it as if it were unset would make hiding
    // a category impossible.
    QTest::newRow("updateCategory hides it") << operation<ShopRepository>([](auto &r) {
      return r.updateCategory(clubId, "k1", {.active = false});
    }) << "PATCH" << club + "/store-categories/k1"
                                             << SentBody::json << QJsonObject{{"active", false}}
                                             << QJsonValue(categoryAnswer);
    QTest::newRow("deleteCategory")
        << operation<ShopRepository>([](auto &r) { return r.deleteCategory(clubId, "k1"); })
        << "DELETE" << club + "/store-categories/k1" << SentBody::nothing << none
        << QJsonValue(none);
    // The answer is an empty object on purpose: the inventory is read without a single key. An
    // answer with no body at all is another matter and fails, as failuresReachTheCaller shows.
    QTest::newRow("getInventory") << operation<ShopRepository>([](auto &r) {
      return r.getInventory(clubId);
    }) << "GET" << club + "/store-inventory"
                                  << SentBody::nothing << none << QJsonValue(none);
    // The path must end without a bare "?" or an empty status when no filter is given.
    QTest::newRow("listOrders without status has no query")
        << operation<ShopRepository>([](auto &r) { return r.listOrders(clubId, std::nullopt); })
        << "GET" << club + "/store-orders" << SentBody::nothing << none
        << QJsonValue(QJsonArray{orderAnswer});
    QTest::newRow("listOrders by status")
        << operation<ShopRepository>([](auto &r) { return r.listOrders(clubId, QString("ready")); })
        << "GET" << club + "/store-orders?status=ready" << SentBody::nothing << none
        << QJsonValue(QJsonArray{});
    QTest::newRow("updateOrderStatus") << operation<ShopRepository>([](auto &r) {
      return r.updateOrderStatus(clubId, "o1", "delivered");
    }) << "PATCH" << club + "/store-orders/o1"
                                       << SentBody::json << QJsonObject{{"status", "delivered"}}
                                       << QJsonValue(orderAnswer);
    // The number of days travels in the query as "days" and comes back in the answer as
    // "period_days", the one key the stats cannot do without.
    QTest::newRow("getStoreStats")
        << operation<ShopRepository>([](auto &r) { return r.getStoreStats(clubId, 30); }) << "GET"
        << club + "/store-stats?days=30" << SentBody::nothing << none
        << QJsonValue(QJsonObject{{"period_days", 30}});
    QTest::newRow("parseInvoice") << operation<ShopRepository>(
                                         [](auto &r) { return r.parseInvoice(clubId, photo); })
                                  << "POST" << club + "/store-invoice-parse" << SentBody::bytes
                                  << none << QJsonValue(QJsonObject{{"lines", QJsonArray{}}});
    // The second line has no unit cost, so its key is left out and not sent as 0 or null. The
    // answer's 13 units are 12 + 1.
    QTest::newRow("receiveStock")
        << operation<ShopRepository>([](auto &r) {
             return r.receiveStock(clubId, {{.productId = "p1", .qty = 12, .unitCostCents = 90000},
                                            {.productId = "p2", .qty = 1}});
           })
        << "POST" << club + "/store-stock-receipts" << SentBody::json
        << QJsonObject{{"lines", QJsonArray{QJsonObject{{"product_id", "p1"},
                                                        {"qty", 12},
                                                        {"unit_cost_cents", 90000}},
                                            QJsonObject{{"product_id", "p2"}, {"qty", 1}}}}}
        << QJsonValue(QJsonObject{{"lines_count", 2}, {"total_units", 13}});
  }
  // The photo goes along with each row but matters only to those marked SentBody::bytes.
  void sendsOneRequestPerOperation() { runOperationRow(*fake_, repository(), photo); }

  // A product comes back only when "found" is the literal true and a product object is present.
  // The other combinations give an empty optional, not an exception.
  void barcodeLookup_data() {
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<bool>("found");
    QTest::newRow("found with product")
        << QJsonObject{{"found", true}, {"product", productAnswer}} << true;
    QTest::newRow("found without product") << QJsonObject{{"found", true}} << false;
    QTest::newRow("found with null product")
        << QJsonObject{{"found", true}, {"product", QJsonValue::Null}} << false;
    // The flag wins over the data: a product sent along with "found": false is ignored.
    QTest::newRow("not found, though a product comes")
        << QJsonObject{{"found", false}, {"product", productAnswer}} << false;
    // A null flag is not an error either; it simply counts as not found.
    QTest::newRow("found is not literally true")
        << QJsonObject{{"found", QJsonValue::Null}, {"product", productAnswer}} << false;
    QTest::newRow("no found at all") << QJsonObject{{"product", productAnswer}} << false;
  }
  void barcodeLookup() {
    QFETCH(QJsonObject, answer);
    QFETCH(bool, found);
    // The route is registered without its query, while the request carries "?barcode=779".
    fake_->on("GET", products + "/by-barcode").reply(200, answer);
    const std::optional<ProductOut> product =
        runTask(repository().findProductByBarcode(clubId, "779"));
    QCOMPARE(product.has_value(), found);
    // The optional may only be dereferenced in this branch; in the other rows it is empty.
    if (found) {
      QCOMPARE(product->id, QStringLiteral("p/1"));
    }
  }

  // With "found" true and a product object present, a product that cannot be read is an error.
  // Giving an empty optional instead would tell the caller that the barcode is free.
  void barcodeLookupOfABadProductFails() {
    fake_->on("GET", products + "/by-barcode")
        .reply(200, QJsonObject{{"found", true}, {"product", QJsonObject{{"id", "p"}}}});
    QVERIFY_THROWS_EXCEPTION(FormatError, runTask(repository().findProductByBarcode(clubId, "1")));
  }

  // Each answer comes with status 200, so the failure has to come from reading the body and not
  // from the HTTP layer.
  void uploadAnswerWithoutUrlFails_data() {
    QTest::addColumn<QJsonObject>("answer");
    QTest::newRow("no url") << QJsonObject{{"ok", true}};
    QTest::newRow("null url") << QJsonObject{{"url", QJsonValue::Null}};
    QTest::newRow("url not a text") << QJsonObject{{"url", 7}};
  }
  void uploadAnswerWithoutUrlFails() {
    QFETCH(QJsonObject, answer);
    fake_->on("POST", products + "/upload-image").reply(200, answer);
    QVERIFY_THROWS_EXCEPTION(FormatError, runTask(repository().uploadProductImage(clubId, photo)));
    // The photo went out once: an unreadable answer must not lead to a second upload.
    QCOMPARE(fake_->requests().size(), 1);
  }

  // The URL is passed on as the service wrote it: the space in "p 1.png" is neither encoded nor
  // cut.
  void uploadGivesTheUrl() {
    fake_->on("POST", products + "/upload-image")
        .reply(200, QJsonObject{{"url", "https://cdn.club.ar/p 1.png"}});
    QCOMPARE(runTask(repository().uploadProductImage(clubId, photo)),
             QStringLiteral("https://cdn.club.ar/p 1.png"));
  }

  // Pins the default in milliseconds, since the tests below pass time-outs of their own and would
  // not notice a change to it.
  void invoiceReadingWaitsAMinute() { QCOMPARE(ShopRepository::invoiceReadingTimeout, 60000ms); }

  // The invoice's own time-out replaces the client's: a plain call on the same client, held
  // just as long, has already timed out when the reading arrives.
  void invoiceOutlastsTheClientsReceiveTimeout() {
    // Both routes are held before a request goes out, so neither call can be answered until
    // release() is called.
    fake_->on("GET", products + "/manage").hold();
    fake_->on("POST", club + "/store-invoice-parse")
        .reply(200, QJsonObject{{"lines", QJsonArray{QJsonObject{{"description", "Agua"}}}}})
        .hold();
    HttpClient::Options options;
    options.baseUrl = fake_->baseUrl();
    // Short enough for the plain call to fail quickly, and far below the 60000 ms given to the
    // reading.
    options.receiveTimeout = 200ms;
    const ShopRepository shop = repository(options);
    // Started before the plain call, so by the time that one times out the reading has waited at
    // least as long.
    PendingTask<InvoiceParseResult> reading(shop.parseInvoice(clubId, photo, 60000ms));
    PendingTask<QList<ProductOut>> plain(shop.listProducts(clubId));
    QTRY_VERIFY(plain.isDone());
    QCOMPARE(plain.failure<RequestFailure>().kind(), RequestFailure::Kind::receiveTimeout);
    // The decisive check: the client's 200 ms have passed and the reading is still waiting. It has
    // to come before release(), which lets the answer through.
    QVERIFY(!reading.isDone());
    fake_->release();
    QTRY_VERIFY(reading.isDone());
    QCOMPARE(reading.value().lines.size(), 1);
  }

  // The time-out given to the call holds on the ordinary client too: 300 ms stand in for the
  // minute so the test stays short. The single request shows that the upload is not repeated after
  // the time-out.
  void invoiceNeverAnsweredIsAReceiveTimeout() {
    fake_->on("POST", club + "/store-invoice-parse").hold();
    const auto failure = failureOf<RequestFailure>(repository().parseInvoice(clubId, photo, 300ms));
    QCOMPARE(failure.kind(), RequestFailure::Kind::receiveTimeout);
    QCOMPARE(fake_->requests().size(), 1);
  }

  // The counterpart of the test above: there the photo was taken in and the answer never came,
  // here the service stops reading and the upload itself gets stuck. The two are told apart by the
  // failure's kind.
  void invoiceNeverReadIsASendTimeout() {
    fake_->setStallReading(true);
    // Far more than loopback socket buffers hold, so the upload has to stop.
    const QByteArray large(64 * 1024 * 1024, 'p');
    const auto failure = failureOf<RequestFailure>(repository().parseInvoice(clubId, large, 300ms));
    QCOMPARE(failure.kind(), RequestFailure::Kind::sendTimeout);
  }

  // Three ways to fail. A refusal keeps its status for the caller, a success without a body cannot
  // be read as an inventory, and one bad order fails the list.
  void failuresReachTheCaller() {
    fake_->on("GET", products + "/manage").reply(403, QJsonObject{{"detail", "No"}});
    const auto failure = failureOf<RequestFailure>(repository().listProducts(clubId));
    QCOMPARE(failure.statusCode(), std::optional<int>(403));

    // 204 is a success status, so the error comes from the missing body: a FormatError and not a
    // RequestFailure.
    fake_->on("GET", club + "/store-inventory").reply(204);
    QVERIFY_THROWS_EXCEPTION(FormatError, runTask(repository().getInventory(clubId)));

    // The first order is complete and the second has only its id. The read must throw instead of
    // giving a list of one, which would hide an order.
    fake_->on("GET", club + "/store-orders")
        .reply(200, QJsonArray{orderAnswer, QJsonObject{{"id", "o2"}}});
    QVERIFY_THROWS_EXCEPTION(FormatError, runTask(repository().listOrders(clubId, std::nullopt)));
  }
};

// No window is opened, but the calls are asynchronous and need the event loop that a core
// application provides.
QTEST_GUILESS_MAIN(TestShopRepository)
#include "test_shop_repository.moc"
