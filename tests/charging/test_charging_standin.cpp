// Charging from the sheet against the stand-in, read from its request log: the first line of a
// target names its owner and every later one only the tab, a product charge reloads the shop's
// products, a 409 shows the service's reason and reloads the open tabs, and a charge whose
// answer the connection lost is read again, not charged twice.
#include "charging_fixture.h"
#include "demo_data.h"
#include "providers/tabs_providers.h"
#include "screens/tabs/product_row.h"
#include "support/fault_proxy.h"
#include "support/find_child.h"
#include "support/standin_fixture.h"
#include "support/standin_log.h"
#include "support/test_waits.h"
#include "widgets/material_button.h"
#include "widgets/status_badge.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

namespace {

const QString api = QStringLiteral("/api/clubs/") + demo::demoClubId;

QList<QJsonObject> logged(StandinFixture &standin, const QString &method, const QString &path) {
  return loggedRequests(standin, method, path);
}

QJsonObject bodyOf(const QJsonObject &request) {
  return loggedBody(request);
}

} // namespace

class ChargingStandinTest : public QObject {
  Q_OBJECT

  std::unique_ptr<StandinFixture> standin_;
  QString token_;
  QString productId_;

  std::unique_ptr<ChargingDesk> desk() {
    return std::make_unique<ChargingDesk>(standin_->server->baseUrl() + QStringLiteral("/api"),
                                          token_, demo::demoClubId);
  }

  // The row of the product made for the test; the club's own shop lists its products too.
  static ProductRow *madeProductRow(AddConsumoSheet *sheet) {
    const auto find = [sheet]() -> ProductRow * {
      for (ProductRow *row : sheet->findChildren<ProductRow *>()) {
        if (row->titleLabel()->text() == QStringLiteral("Gatorade")) {
          return row;
        }
      }
      return nullptr;
    };
    ProductRow *row = nullptr;
    [&] { QTRY_VERIFY((row = find()) != nullptr); }();
    return row;
  }

private slots:
  void init() {
    standin_ = std::make_unique<StandinFixture>();
    token_ = standin_->demoToken();
    QVERIFY(!token_.isEmpty());
    productId_ = standin_->addDemoProduct(token_, "Gatorade", 250000);
    QVERIFY(!productId_.isEmpty());
    standin_->forgetRequests();
  }
  void cleanup() { standin_.reset(); }

  void theFirstChargeFixesTheTab() {
    auto charging = desk();
    AddConsumoSheet *sheet = charging->openSheet(ConsumoTarget{.userId = QString("player-1"),
                                                               .bookingId = QString("b-77"),
                                                               .note = QString("Cancha 1"),
                                                               .label = "Lucía Gómez"});
    QVERIFY(sheet);
    ProductRow *row = madeProductRow(sheet);
    QTRY_VERIFY(row->addButton()->isEnabled());
    const int productLoads = logged(*standin_, "GET", api + "/store-products/manage").size();
    QTest::mouseClick(row->addButton(), Qt::LeftButton);
    QTRY_VERIFY(sheet->currentTabId().has_value());
    const QString tabId = *sheet->currentTabId();
    // The units left changed: the products are read again.
    QTRY_COMPARE(logged(*standin_, "GET", api + "/store-products/manage").size(), productLoads + 1);
    QTRY_VERIFY(row->addButton()->isEnabled());
    QTest::mouseClick(row->addButton(), Qt::LeftButton);
    QTRY_COMPARE(sheet->chargeCount(), 2);

    const QList<QJsonObject> charges = logged(*standin_, "POST", api + "/tabs/charge");
    QCOMPARE(charges.size(), 2);
    const QJsonObject first = bodyOf(charges.at(0));
    QCOMPARE(first.value("user_id").toString(), QStringLiteral("player-1"));
    QCOMPARE(first.value("booking_id").toString(), QStringLiteral("b-77"));
    QVERIFY(!first.contains("tab_id"));
    QVERIFY(!first.contains("customer_name"));
    QCOMPARE(first.value("product_id").toString(), productId_);
    const QJsonObject second = bodyOf(charges.at(1));
    QCOMPARE(second.value("tab_id").toString(), tabId);
    for (const char *owner : {"user_id", "customer_name", "booking_id", "tournament_id"}) {
      QVERIFY2(!second.contains(QLatin1String(owner)), owner);
    }
    QCOMPARE(second.value("qty").toInt(), 1);
    // The chip shows the whole tab, lines charged before this sheet included.
    const StandinReply tab = standin_->client.get(api + "/tabs/" + tabId, token_);
    QCOMPARE(tab.status, 200);
    const qint64 tabTotal = tab.object().value("total_cents").toInteger();
    QVERIFY(tabTotal >= 500000);
    QCOMPARE(sheet->tabTotalCents(), tabTotal);
  }

  void aConflictShowsTheServicesReason_data() {
    QTest::addColumn<QJsonValue>("answer");
    QTest::addColumn<QString>("shown");
    QTest::newRow("with a detail")
        << QJsonValue(QJsonObject{{"detail", "La cuenta cambió"}}) << "La cuenta cambió";
    QTest::newRow("without one") << QJsonValue(QJsonObject{})
                                 << "No se pudo cargar. Probá de nuevo.";
  }
  void aConflictShowsTheServicesReason() {
    QFETCH(QJsonValue, answer);
    QFETCH(QString, shown);
    const StandinReply rule = standin_->client.sendJson(
        "POST", QStringLiteral("/__standin/fail"),
        QJsonObject{
            {"path", api + "/tabs/charge"}, {"status", 409}, {"body", answer}, {"times", 1}});
    QCOMPARE(rule.status, 204);
    auto charging = desk();
    // The day view watches the open tabs.
    ProviderSubscription tabs = charging->container->listen(openTabsProvider, [](const auto &) {});
    QTRY_COMPARE(logged(*standin_, "GET", api + "/tabs").size(), 1);
    AddConsumoSheet *sheet =
        charging->openSheet(ConsumoTarget{.tabId = QString("tab-x"), .label = "Mesa 4"});
    QVERIFY(sheet);
    ProductRow *row = madeProductRow(sheet);
    QTRY_VERIFY(row->addButton()->isEnabled());
    QTest::mouseClick(row->addButton(), Qt::LeftButton);
    FIND_CHILD(QLabel, error, sheet, "chargeErrorLabel");
    // The refused charge, then the open tabs read again before the error shows: two calls that
    // under the sanitizers on a busy machine take longer than the default wait.
    QTRY_COMPARE_WITH_TIMEOUT(error->text(), shown, 15000);
    QVERIFY(error->isVisible());
    QTRY_COMPARE(logged(*standin_, "GET", api + "/tabs").size(), 2);
    QCOMPARE(sheet->currentTabId(), std::optional<QString>("tab-x"));
    QCOMPARE(sheet->chargeCount(), 0);
    QVERIFY(row->addButton()->isEnabled());
  }

  // The connection drops after the service took the line: the sheet reads the tab again before
  // another line can be charged (a second click meanwhile charges nothing), then shows the
  // tab's total with the warning. A walk-in's first line finds the tab the service opened.
  void aChargeWhoseAnswerWasLostIsReadAgainNotChargedTwice_data() {
    QTest::addColumn<bool>("tabKnown");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("total");
    QTest::newRow("a tab of its own") << true << QByteArray() << "$2.510";
    QTest::newRow("a walk-in's first line") << false << QByteArray() << "$2.500";
    // The service took the line, then it or a gateway answered a failure or an unreadable body.
    QTest::newRow("answered 500") << true
                                  << FaultProxy::httpAnswer(500, "Internal Server Error",
                                                            "Internal Server Error", "text/plain")
                                  << "$2.510";
    QTest::newRow("answered 502") << true
                                  << FaultProxy::httpAnswer(502, "Bad Gateway",
                                                            "<html>Bad Gateway</html>", "text/html")
                                  << "$2.510";
    QTest::newRow("answered 504") << true << FaultProxy::httpAnswer(504, "Gateway Timeout", "")
                                  << "$2.510";
    QTest::newRow("a success cut short")
        << false << FaultProxy::httpAnswer(200, "OK", "{\"id\": \"ta") << "$2.500";
  }
  void aChargeWhoseAnswerWasLostIsReadAgainNotChargedTwice() {
    QFETCH(bool, tabKnown);
    QFETCH(QByteArray, answer);
    QFETCH(QString, total);
    ConsumoTarget target{.customerName = QString("Mesa 7"), .label = "Mesa 7"};
    if (tabKnown) {
      const StandinReply opened = standin_->client.sendJson("POST", api + "/tabs/charge",
                                                            QJsonObject{{"customer_name", "Mesa 4"},
                                                                        {"name", "Agua"},
                                                                        {"qty", 1},
                                                                        {"unit_price_cents", 1000}},
                                                            token_);
      QCOMPARE(opened.status, 200);
      target = ConsumoTarget{.tabId = opened.object().value("id").toString(), .label = "Mesa 4"};
    }
    standin_->forgetRequests();
    FaultProxy proxy(standin_->server->port());
    QVERIFY(proxy.listenOnLoopback());
    if (answer.isEmpty()) {
      proxy.cutAnswers("POST", api + "/tabs/charge");
    } else {
      proxy.replaceAnswers("POST", api + "/tabs/charge", answer);
    }
    ChargingDesk charging(proxy.rootUrl() + QStringLiteral("/api"), token_, demo::demoClubId);
    AddConsumoSheet *sheet = charging.openSheet(target);
    ProductRow *row = madeProductRow(sheet);
    QTRY_VERIFY(row->addButton()->isEnabled());
    proxy.holdRequests("GET", api + "/tabs");

    QTest::mouseClick(row->addButton(), Qt::LeftButton);
    QTRY_COMPARE(proxy.cutCount(), 1);
    QTRY_VERIFY(proxy.heldCount() >= 1);
    QVERIFY(sheet->isBusy());
    QTRY_VERIFY(!row->addButton()->isEnabled());
    QTest::mouseClick(row->addButton(), Qt::LeftButton);
    proxy.release();

    QTRY_VERIFY(!sheet->isBusy());
    FIND_CHILD(QLabel, chargeErrorLabel, sheet, "chargeErrorLabel");
    QCOMPARE(chargeErrorLabel->text(),
             QStringLiteral(
                 "Puede que se haya registrado: revisá la cuenta antes de volver a cargarlo."));
    auto *badge = sheet->findChild<StatusBadge *>("tabTotalBadge");
    QVERIFY(badge);
    QTRY_COMPARE(badge->text(), total);
    QVERIFY(badge->isVisible());
    QVERIFY(sheet->currentTabId().has_value());
    QCOMPARE(sheet->chargeCount(), 0);
    QCOMPARE(logged(*standin_, "POST", api + "/tabs/charge").size(), 1);
    QTRY_VERIFY(row->addButton()->isEnabled());
  }
};

QTEST_MAIN(ChargingStandinTest)
#include "test_charging_standin.moc"
