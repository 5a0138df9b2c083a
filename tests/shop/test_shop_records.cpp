/*
 * Checks how the shop records are read from JSON: what a missing or null key turns into, and which
 * bad values make the read fail. The first tests parse a literal, hand the object to a record's
 * fromJson and compare the fields. The table test goes the other way: each row pairs a type-erased
 * reader with a text, and the shared body expects a FormatError from it.
 */
#include "core/json/format_error.h"
#include "models/shop_records.h"
#include "support/test_waits.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <functional>

// What the field tables cannot say: the shop's edge cases of stock, nested lines and keys
// that are checked though dropped.

namespace {

// Text that does not parse gives an empty object here, not an error. A typo in a literal therefore
// shows up as missing keys in fromJson.
QJsonObject parse(const char *json) {
  return QJsonDocument::fromJson(json).object();
}

// Leaves out currency, stock_qty, is_featured and active on purpose: the default checks below rely
// on their absence, so adding one here would empty those checks of meaning.
const char product[] =
    R"({"id":"p1","club_id":"c","name":"Agua","price_cents":150000,"created_at":"2025-03-01T10:00:00"})";

// Hides the record type behind one signature, so rows for different records fit the same column.
// The result is dropped because only the throw counts.
template <class T> std::function<void(const QJsonObject &)> reads() {
  return [](const QJsonObject &json) { (void)T::fromJson(json); };
}

} // namespace

using Reader = std::function<void(const QJsonObject &)>;
// QtTest carries column values as meta-types, so a std::function needs this declaration. It has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Reader)

class TestShopRecords : public QObject {
  Q_OBJECT

private slots:
  void stockIsUntrackedUnlessGiven() {
    const ProductOut untracked = ProductOut::fromJson(parse(product));
    QVERIFY(!untracked.stockQty);
    QVERIFY(!untracked.isFeatured);
    QVERIFY(untracked.active);
    QCOMPARE(untracked.currency, QStringLiteral("ARS"));
    QCOMPARE(untracked.priceCents, qint64(150000));

    QJsonObject soldOut = parse(product);
    soldOut.insert("stock_qty", 0);
    // Zero is a tracked stock that ran out and must stay apart from the empty optional above.
    QCOMPARE(ProductOut::fromJson(soldOut).stockQty, std::optional<int>(0));
  }

  void nestedDefaults() {
    const auto category = ProductCategoryOut::fromJson(
        parse(R"({"id":"k","club_id":"c","name":"Bebidas","created_at":"2025-03-01T10:00:00Z"})"));
    QCOMPARE(category.kind, QStringLiteral("otros"));
    // A kind that is given is kept letter for letter, even when it is not a known one; only a
    // missing kind becomes "otros".
    const auto unknown = ProductCategoryOut::fromJson(parse(
        R"({"id":"k","club_id":"c","name":"B","kind":"Bebidas","created_at":"2025-03-01T10:00:00Z"})"));
    QCOMPARE(unknown.kind, QStringLiteral("Bebidas"));

    const auto stats = StoreStatsOut::fromJson(parse(R"({"period_days":7})"));
    QVERIFY(stats.topProducts.isEmpty());
    QVERIFY(stats.stockouts.isEmpty());
    QCOMPARE(stats.currency, QStringLiteral("ARS"));

    // The first line has no qty and counts as 1; the second has no description and is still read.
    const auto invoice = InvoiceParseResult::fromJson(parse(
        R"({"lines":[{"description":"Agua x12","confidence":0.8},{"qty":3,"suggested_product_id":"p1","unit_cost_cents":9000}]})"));
    QCOMPARE(invoice.lines.size(), 2);
    QCOMPARE(invoice.lines.at(0).qty, 1);
    QVERIFY(!invoice.lines.at(0).suggestedProductId);
    QCOMPARE(invoice.lines.at(1).suggestedProductId, std::optional<QString>("p1"));

    const auto order = StoreOrderOut::fromJson(parse(
        R"({"id":"o","club_id":"c","user_id":"u","status":"pending","total_cents":5000,"subtotal_cents":5000,"created_at":"2025-03-01T10:00:00","completed_at":null,
            "items":[{"id":"i","product_name":"Agua","qty":2,"unit_price_cents":2500,"line_total_cents":5000}]})"));
    QCOMPARE(order.paymentMethod, QStringLiteral("mercadopago"));
    QCOMPARE(order.items.size(), 1);
    QCOMPARE(order.items.at(0).qty, 2);

    // A null currency does not fail the read, and the missing retail value comes out as 0.
    const auto inventory = StoreInventoryOut::fromJson(
        QJsonObject{{"products", QJsonArray{parse(product)}}, {"currency", QJsonValue::Null}});
    QCOMPARE(inventory.products.size(), 1);
    QCOMPARE(inventory.retailValueCents, qint64(0));
  }

  // One bad part fails the whole record, kept or not.
  void failsAsAWhole_data() {
    QTest::addColumn<Reader>("read");
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("product without price")
        << reads<ProductOut>()
        << QByteArray(R"({"id":"p","club_id":"c","name":"A","created_at":"2025-03-01T10:00:00"})");
    // 2.5 must be refused, not cut to 2.
    QTest::newRow("stock with a fraction")
        << reads<ProductOut>()
        << QByteArray(
               R"({"id":"p","club_id":"c","name":"A","price_cents":1,"stock_qty":2.5,"created_at":"2025-03-01T10:00:00"})");
    QTest::newRow("order line without its unit price")
        << reads<StoreOrderOut>()
        << QByteArray(
               R"({"id":"o","club_id":"c","user_id":"u","status":"pending","total_cents":1,"subtotal_cents":1,"created_at":"2025-03-01T10:00:00","items":[{"id":"i","product_name":"A","qty":1,"line_total_cents":1}]})");
    // The required keys are in place, so the failure comes from completed_at: null passes in
    // nestedDefaults, unreadable text does not.
    QTest::newRow("order with an unreadable completion")
        << reads<StoreOrderOut>()
        << QByteArray(
               R"({"id":"o","club_id":"c","user_id":"u","status":"pending","total_cents":1,"subtotal_cents":1,"created_at":"2025-03-01T10:00:00","completed_at":"mañana"})");
    QTest::newRow("stats without period")
        << reads<StoreStatsOut>() << QByteArray(R"({"orders_count":3})");
    QTest::newRow("import error without row")
        << reads<BulkImportResult>()
        << QByteArray(R"({"created":2,"errors":[{"row":3,"name":"A"},{"name":"B","reason":"x"}]})");
    QTest::newRow("invoice line that is not an object")
        << reads<InvoiceParseResult>() << QByteArray(R"({"lines":["Agua"]})");
    QTest::newRow("invoice confidence as text")
        << reads<InvoiceParseResult>() << QByteArray(R"({"lines":[{"confidence":"alta"}]})");
    // The bad product fails the inventory around it instead of being left out of the list.
    QTest::newRow("inventory product without id")
        << reads<StoreInventoryOut>()
        << QByteArray(
               R"({"products":[{"club_id":"c","name":"A","price_cents":1,"created_at":"2025-03-01"}]})");
  }
  void failsAsAWhole() {
    QFETCH(Reader, read);
    QFETCH(QByteArray, json);
    // Another exception type, or none, fails the row.
    QVERIFY_THROWS_EXCEPTION(FormatError, read(QJsonDocument::fromJson(json).object()));
  }
};

// Records need no window, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestShopRecords)
#include "test_shop_records.moc"
