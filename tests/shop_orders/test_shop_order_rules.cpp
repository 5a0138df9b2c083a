// What an order's card offers and how it reads its status, payment and total, and how the
// shop statistics write their amounts.
#include "core/format/money_format.h"
#include "screens/shop/shop_order_status.h"
#include "screens/shop/shop_orders_style.h"
#include "screens/shop/shop_stats_texts.h"
#include "support/test_waits.h"

#include <optional>

// QtTest carries each data cell by its metatype, so the two types used as columns are declared
// here, at global scope as the macro requires.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(StoreOrderOut)

namespace {

// Fills in the four fields given or fixed here and leaves the rest of the order at its defaults.
// The payment id is present unless a row passes std::nullopt, so most rows differ by their two
// statuses alone.
StoreOrderOut order(const QString &status, const QString &paymentStatus,
                    std::optional<QString> paymentId = QStringLiteral("pay-1")) {
  StoreOrderOut out;
  out.id = QStringLiteral("o-1");
  out.status = status;
  out.paymentStatus = paymentStatus;
  out.paymentId = std::move(paymentId);
  return out;
}

} // namespace

// Calls the rule and text functions directly, without a screen or a service. QtTest runs a slot
// once for each row that its "_data" twin adds.
class TestShopOrderRules : public QObject {
  Q_OBJECT

private slots:
  // The rows hold three separate rules. An invoice needs a paid order with a payment id that is
  // not cancelled; a cancellation is refused to delivered and cancelled orders; the next step is
  // labelled with the status it leads to, so a pending order reads "Preparando".
  void theCardOffersWhatTheStatusAllows_data() {
    QTest::addColumn<StoreOrderOut>("order");
    QTest::addColumn<bool>("invoice");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<std::optional<QString>>("next");
    // Typed as the column is: QtTest checks each cell against its column's type, and a bare
    // std::nullopt has a type of its own.
    const std::optional<QString> none;
    QTest::newRow("pending, unpaid")
        << order("pending", "pending") << false << true << std::optional<QString>("Preparando");
    QTest::newRow("preparing, paid")
        << order("preparing", "paid") << true << true << std::optional<QString>("Listo");
    QTest::newRow("ready, paid") << order("ready", "paid") << true << true
                                 << std::optional<QString>("Entregado");
    QTest::newRow("delivered, paid") << order("delivered", "paid") << true << false << none;
    QTest::newRow("delivered, unpaid") << order("delivered", "pending") << false << false << none;
    QTest::newRow("cancelled, paid") << order("cancelled", "paid") << false << false << none;
    // The missing payment id takes away the invoice alone: the order can still be cancelled or
    // moved on.
    QTest::newRow("paid without a payment id") << order("ready", "paid", std::nullopt) << false
                                               << true << std::optional<QString>("Entregado");
    // A status outside the table has no known next step, yet it does not block the cancellation.
    QTest::newRow("unknown status") << order("on_hold", "pending") << false << true << none;
  }
  void theCardOffersWhatTheStatusAllows() {
    QFETCH(StoreOrderOut, order);
    QFETCH(bool, invoice);
    QFETCH(bool, cancel);
    QFETCH(std::optional<QString>, next);
    const ShopOrderActions actions = shopOrderActionsOf(order);
    QCOMPARE(actions.invoice, invoice);
    QCOMPARE(actions.cancel, cancel);
    QCOMPARE(actions.nextLabel, next);
  }

  void statusesReadAsTheirLabels() {
    QStringList labels;
    for (const ShopOrderStatus &status : shopOrderStatuses()) {
      labels << status.label;
    }
    QCOMPARE(labels, (QStringList{"Pendiente", "Preparando", "Listo", "Entregado", "Cancelado"}));
    QCOMPARE(shopOrderStatusOf(QStringLiteral("cancelled")).color, shop_orders_style::cancelled);
    // An unlisted status falls back to its own raw text, a fixed colour and no next step.
    const ShopOrderStatus unknown = shopOrderStatusOf(QStringLiteral("on_hold"));
    QCOMPARE(unknown.label, QStringLiteral("on_hold"));
    QCOMPARE(unknown.color, QRgb(0xff8fa69b));
    QVERIFY(!unknown.next);
  }

  void paymentMethodsReadInSpanish_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("label");
    QTest::newRow("cash") << "cash"
                          << "Efectivo";
    QTest::newRow("transfer") << "transfer"
                              << "Transferencia";
    QTest::newRow("mercadopago") << "mercadopago"
                                 << "Mercado Pago";
    // Unlike a status, an unlisted method does not show its raw text: it takes the label of
    // "mercadopago".
    QTest::newRow("anything else") << "crypto"
                                   << "Mercado Pago";
  }
  void paymentMethodsReadInSpanish() {
    QFETCH(QString, method);
    QFETCH(QString, label);
    QCOMPARE(shopPaymentMethodLabel(method), label);
  }

  void totalsShowWholePesosWithHalvesUp_data() {
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("text");
    // 150050 cents are 1500.5 pesos and go up to 1501. The qint64 cast matches the column's type,
    // which a plain int literal would not.
    QTest::newRow("fifty centavos go up") << qint64(150050) << "$1.501";
    QTest::newRow("forty-nine go down") << qint64(150049) << "$1.500";
    QTest::newRow("thousands separated") << qint64(1234567) << "$12.346";
    QTest::newRow("half a peso") << qint64(50) << "$1";
  }
  void totalsShowWholePesosWithHalvesUp() {
    QFETCH(qint64, cents);
    QFETCH(QString, text);
    QCOMPARE(formatWholePesos(cents), text);
  }

  void statsAmountsDropTheCentavos_data() {
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("text");
    QTest::newRow("99 cents") << qint64(99) << "$0";
    QTest::newRow("a thousand pesos") << qint64(100000) << "$1.000";
    QTest::newRow("twelve million") << qint64(1200000000) << "$12.000.000";
    // 199999 cents are 1999.99 pesos: the statistics cut that to 1999, where the orders' rounding
    // would give 2000.
    QTest::newRow("cents dropped, not rounded") << qint64(199999) << "$1.999";
  }
  void statsAmountsDropTheCentavos() {
    QFETCH(qint64, cents);
    QFETCH(QString, text);
    QCOMPARE(shopStatsMoney(cents), text);
  }

  void stockoutsCountTimes_data() {
    QTest::addColumn<int>("times");
    QTest::addColumn<QString>("text");
    QTest::newRow("once") << 1 << "se agotó 1 vez";
    // The singular belongs to exactly 1, so zero takes the plural.
    QTest::newRow("never") << 0 << "se agotó 0 veces";
    QTest::newRow("often") << 4 << "se agotó 4 veces";
  }
  void stockoutsCountTimes() {
    QFETCH(int, times);
    QFETCH(QString, text);
    QCOMPARE(stockoutTimesText(times), text);
    // Does not depend on the row and so repeats with each: 12 units, and 1800000 cents written as
    // 18000 pesos.
    QCOMPARE(topProductFigures(12, 1800000), QStringLiteral("12 u. · $18.000"));
  }
};

QTEST_MAIN(TestShopOrderRules)
#include "test_shop_order_rules.moc"
