// One amount reads one way across the pages: the classes page, the shop and the statistics
// write whole amounts the Argentine way, with a "." between thousands.
#include "core/format/money_format.h"
#include "models/class_records.h"
#include "screens/classes/session_figures.h"
#include "screens/shop/shop_stats_texts.h"
#include "screens/stats/stats_figures.h"
#include "screens/stats/stats_money.h"
#include "support/test_waits.h"

class TestMoneyNotation : public QObject {
  Q_OBJECT

private slots:
  void aWholeAmountReadsTheSameOnEveryPage_data() {
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("shown");
    QTest::newRow("hundreds") << qint64(95000) << "$950";
    QTest::newRow("thousands") << qint64(1200000) << "$12.000";
    QTest::newRow("a hundred thousand") << qint64(13000000) << "$130.000";
    QTest::newRow("millions") << qint64(150000000) << "$1.500.000";
  }
  void aWholeAmountReadsTheSameOnEveryPage() {
    QFETCH(qint64, cents);
    QFETCH(QString, shown);
    ClassSessionWithStatsOut session;
    session.priceCents = cents;
    session.revenueCents = cents;
    session.maxRevenueCents = cents;
    // The classes page.
    QCOMPARE(sessionPriceText(session), shown + QStringLiteral(" por persona"));
    QCOMPARE(sessionRevenueText(session), shown + QStringLiteral(" / ") + shown);
    // The shop: its catalogue and its statistics.
    QCOMPARE(formatMoneyCents(cents), shown);
    QCOMPARE(shopStatsMoney(cents), shown);
    QCOMPARE(topProductFigures(3, cents), QStringLiteral("3 u. · ") + shown);
    // The statistics page.
    QCOMPARE(formatMoney(cents, QStringLiteral("ARS")), shown);
    QCOMPARE(revenueTotalsText({{QStringLiteral("ARS"), cents}}), shown);
  }
};

QTEST_MAIN(TestMoneyNotation)
#include "test_money_notation.moc"
