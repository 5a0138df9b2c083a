// The payment settings on the real panel against the stand-in's demo club: nothing stored
// before the policy was read, each save sending what the fields hold, the Mercado Pago account
// and the bank transfers.
#include "club_pages_test_support.h"
#include "screens/settings/deposit_section.h"
#include "screens/settings/payments_card.h"
#include "screens/settings/payments_settings_screen.h"
#include "screens/settings/policy_card.h"
#include "screens/settings/settings_routes.h"
#include "screens/settings/transfer_card.h"
#include "support/demo_standin.h"
#include "support/find_child.h"
#include "support/opened_screen.h"
#include "support/test_waits.h"
#include "support/typed_amounts.h"
#include "widgets/async_content.h"
#include "widgets/confirm_destructive.h"
#include "widgets/material_button.h"
#include "widgets/money_field.h"
#include "widgets/segmented_button.h"
#include "widgets/snack_bar.h"
#include "widgets/switch_tile.h"
#include "widgets/text_field.h"
#include "widgets/value_drop_down.h"

#include <QComboBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString policyPath = QStringLiteral("/api/clubs/club-demo/policy");
const QString providerPath = QStringLiteral("/api/clubs/club-demo/payment-provider");
const QString transferPath = QStringLiteral("/api/clubs/club-demo/transfer-config");

// Picks a collection mode as a person does.
void chooseMode(PaymentsCard *card, const QString &mode) {
  QComboBox *box = card->modeField()->comboBox();
  const int index = box->findData(mode);
  QVERIFY(index >= 0);
  box->setCurrentIndex(index);
  emit box->activated(index);
}

QJsonObject storedPolicy(const QString &mode) {
  return {{"cancellation_cutoff_minutes", 90},
          {"allow_late_cancel", true},
          {"booking_deposit_cents", 5050},
          {"booking_currency", "USD"},
          {"payment_mode", mode},
          {"deposit_type", "fixed"},
          {"deposit_percent", 40}};
}

} // namespace

class TestPaymentsSettingsScreen : public QObject {
  Q_OBJECT

  DemoStandin standin_;

  void store(const QString &path, const QJsonObject &body) {
    const StandinReply answer = standin_.send("PUT", path, body);
    QVERIFY2(answer.status == 200, answer.body.constData());
  }

  static PaymentsSettingsScreen *openLoaded(OpenedScreen &panel) {
    if (!panel || !panel.go(routes::paymentsSettings())) {
      return nullptr;
    }
    auto *screen = waitForPage<PaymentsSettingsScreen>(*panel);
    if (!screen || !waitUntil([&] { return screen->isPolicyLoaded(); }, 10000)) {
      return nullptr;
    }
    return screen;
  }

private slots:
  void init() {
    confirm_destructive_seam::reset();
    QVERIFY(standin_.start());
  }
  void cleanup() {
    standin_.stop();
    confirm_destructive_seam::reset();
  }

  void aModeIsStoredWithTheWholePolicyOnceItWasRead() {
    store(policyPath, storedPolicy(QStringLiteral("cash_only")));
    QVERIFY(standin_->fail(policyPath, 500, QJsonValue::Undefined, QStringLiteral("GET"), 1));
    QVERIFY(standin_->clearRequests());
    auto panel = startSignedIn(*standin_);
    QVERIFY(panel.go(routes::paymentsSettings()));
    auto *screen = waitForPage<PaymentsSettingsScreen>(*panel);
    QVERIFY(screen);
    FIND_CHILD(AsyncContent, content, screen, "paymentsContent");
    FIND_CHILD(PaymentsCard, card, screen, "paymentsCard");
    // A failed read offers "Reintentar" and nothing that could store the defaults.
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::error);
    QVERIFY(!card->modeField()->isEnabled());
    QVERIFY(!screen->isPolicyLoaded());
    QCOMPARE(countOf(*standin_, QStringLiteral("PUT"), policyPath), 0);

    QTest::mouseClick(content->retryButton(), Qt::LeftButton);
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::data);
    QTRY_VERIFY(card->modeField()->isEnabled());
    QVERIFY(standin_->clearRequests());
    chooseMode(card, QStringLiteral("cash_with_deposit"));
    QTRY_VERIFY(snackShows(panel.window(), QStringLiteral("Políticas actualizadas")));
    const QList<QJsonObject> puts = bodiesOf(*standin_, QStringLiteral("PUT"), policyPath);
    QCOMPARE(puts.size(), 1);
    // The deposit the field shows as 50,50 is sent as it was stored.
    QCOMPARE(puts.first(), storedPolicy(QStringLiteral("cash_with_deposit")));
  }

  void theDepositIsCheckedBeforeItIsStored_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("cents");
    QTest::newRow("no amount") << QString()
                               << QStringLiteral("Ingresá el monto de la seña (mayor a 0)") << -1;
    QTest::newRow("an amount") << QStringLiteral("5000") << QStringLiteral("Políticas actualizadas")
                               << 500000;
  }
  void theDepositIsCheckedBeforeItIsStored() {
    QFETCH(QString, amount);
    QFETCH(QString, message);
    QFETCH(int, cents);
    store(policyPath, storedPolicy(QStringLiteral("cash_with_deposit")));
    auto panel = startSignedIn(*standin_);
    PaymentsSettingsScreen *screen = openLoaded(panel);
    QVERIFY(screen);
    FIND_CHILD(DepositSection, deposit, screen, "depositSection");
    QTRY_VERIFY(deposit->isVisible());
    QCOMPARE(deposit->amountField()->text(), QStringLiteral("50,50"));
    replaceText(deposit->amountField(), amount);
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(deposit->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(snackShows(panel.window(), message));
    const QList<QJsonObject> puts = bodiesOf(*standin_, QStringLiteral("PUT"), policyPath);
    QCOMPARE(puts.size(), cents < 0 ? 0 : 1);
    if (cents >= 0) {
      QCOMPARE(puts.first().value("booking_deposit_cents").toInteger(), cents);
    }
  }

  // Each of the deposit's kinds, chosen over the other one stored, reaches the service as that
  // kind with its own figure; the other figure is sent as it was stored.
  void eachDepositKindIsStoredAsChosen_data() {
    QTest::addColumn<QString>("storedType");
    QTest::addColumn<int>("segment");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sentType");
    QTest::addColumn<qint64>("sentCents");
    QTest::addColumn<int>("sentPercent");
    QTest::newRow("% del precio") << QStringLiteral("fixed") << 1 << QStringLiteral("25")
                                  << QStringLiteral("percent") << qint64(5050) << 25;
    QTest::newRow("monto fijo") << QStringLiteral("percent") << 0 << QStringLiteral("3000")
                                << QStringLiteral("fixed") << qint64(300000) << 40;
  }
  void eachDepositKindIsStoredAsChosen() {
    QFETCH(QString, storedType);
    QFETCH(int, segment);
    QFETCH(QString, typed);
    QFETCH(QString, sentType);
    QFETCH(qint64, sentCents);
    QFETCH(int, sentPercent);
    QJsonObject stored = storedPolicy(QStringLiteral("cash_with_deposit"));
    stored.insert(QStringLiteral("deposit_type"), storedType);
    store(policyPath, stored);
    auto panel = startSignedIn(*standin_);
    PaymentsSettingsScreen *screen = openLoaded(panel);
    QVERIFY(screen);
    FIND_CHILD(DepositSection, deposit, screen, "depositSection");
    QTRY_VERIFY(deposit->isVisible());
    QTRY_COMPARE(deposit->depositType()->currentIndex(), 1 - segment);
    QPushButton *kind = deposit->depositType()->segment(segment);
    QVERIFY(kind);
    QTest::mouseClick(kind, Qt::LeftButton);
    TextField *figure = segment == 1 ? deposit->percentField() : deposit->amountField();
    QTRY_VERIFY(figure->isVisible());
    replaceText(figure, typed);
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(deposit->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(snackShows(panel.window(), QStringLiteral("Políticas actualizadas")));
    const QList<QJsonObject> puts = bodiesOf(*standin_, QStringLiteral("PUT"), policyPath);
    QCOMPARE(puts.size(), 1);
    QCOMPARE(puts.first().value("deposit_type").toString(), sentType);
    QCOMPARE(puts.first().value("booking_deposit_cents").toInteger(), sentCents);
    QCOMPARE(puts.first().value("deposit_percent").toInt(), sentPercent);
  }

  // Both deposit fields read an amount as every money field does, or refuse it with the
  // field's reason and send nothing: never a deposit of 0 reported as saved.
  void aDepositIsReadAsAnAmountOrRefused_data() {
    QTest::addColumn<bool>("inDepositSection");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<qint64>("cents");
    for (const bool section : {true, false}) {
      for (const TypedAmount &amount : typedAmounts()) {
        QTest::addRow("%s: %s", section ? "seña" : "depósito", amount.name)
            << section << amount.typed
            << (amount.cents ? QStringLiteral("Políticas actualizadas") : amount.refusal)
            << amount.cents.value_or(-1);
      }
    }
  }
  void aDepositIsReadAsAnAmountOrRefused() {
    QFETCH(bool, inDepositSection);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(qint64, cents);
    store(policyPath, storedPolicy(inDepositSection ? QStringLiteral("cash_with_deposit")
                                                    : QStringLiteral("cash_only")));
    auto panel = startSignedIn(*standin_);
    PaymentsSettingsScreen *screen = openLoaded(panel);
    QVERIFY(screen);
    FIND_CHILD(DepositSection, deposit, screen, "depositSection");
    FIND_CHILD(PolicyCard, policy, screen, "policyCard");
    TextField *field = inDepositSection ? deposit->amountField() : policy->depositField();
    MaterialButton *save = inDepositSection ? deposit->saveButton() : policy->saveButton();
    QTRY_VERIFY(field->isVisible());
    replaceText(field, typed);
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY(snackShows(panel.window(), message));
    const QList<QJsonObject> puts = bodiesOf(*standin_, QStringLiteral("PUT"), policyPath);
    QCOMPARE(puts.size(), cents < 0 ? 0 : 1);
    if (cents >= 0) {
      QCOMPARE(puts.first().value("booking_deposit_cents").toInteger(), cents);
    }
  }

  void connectingMercadoPagoEmptiesTheFields() {
    auto panel = startSignedIn(*standin_);
    PaymentsSettingsScreen *screen = openLoaded(panel);
    QVERIFY(screen);
    FIND_CHILD(PaymentsCard, card, screen, "paymentsCard");
    QTRY_COMPARE(card->accountLabel()->text(), QStringLiteral("Sin credenciales de Mercado Pago"));
    replaceText(card->accessTokenField(), QStringLiteral("APP_USR-123"));
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(card->connectButton(), Qt::LeftButton);
    QTRY_VERIFY(snackShows(panel.window(), QStringLiteral("Completá access token y public key")));
    QCOMPARE(countOf(*standin_, QStringLiteral("PUT"), providerPath), 0);

    replaceText(card->publicKeyField(), QStringLiteral(" PUB-456 "));
    QTest::mouseClick(card->connectButton(), Qt::LeftButton);
    QTRY_VERIFY(snackShows(panel.window(), QStringLiteral("Mercado Pago conectado")));
    const QList<QJsonObject> puts = bodiesOf(*standin_, QStringLiteral("PUT"), providerPath);
    QCOMPARE(puts.size(), 1);
    QCOMPARE(puts.first(),
             (QJsonObject{{"access_token", "APP_USR-123"}, {"public_key", "PUB-456"}}));
    QCOMPARE(card->accessTokenField()->text(), QString());
    QCOMPARE(card->publicKeyField()->text(), QString());
    QTRY_VERIFY(screen->mercadoPago().isConnected());
    FIND_CHILD(QLabel, connected, screen, "mercadoPagoConnectedLabel");
    QTRY_COMPARE(connected->text(), QStringLiteral("Mercado Pago conectado (ID mp-demo)"));
  }

  void unlinkingAsksFirst_data() {
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("kept") << false;
    QTest::newRow("unlinked") << true;
  }
  void unlinkingAsksFirst() {
    QFETCH(bool, confirmed);
    store(providerPath, QJsonObject{{"access_token", "APP_USR-1"}, {"public_key", "PUB-1"}});
    auto panel = startSignedIn(*standin_);
    PaymentsSettingsScreen *screen = openLoaded(panel);
    QVERIFY(screen);
    FIND_CHILD(PaymentsCard, card, screen, "paymentsCard");
    QTRY_VERIFY(screen->mercadoPago().isConnected());
    confirm_destructive_seam::setNextAnswer(confirmed);
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(card->unlinkButton(), Qt::LeftButton);
    QTRY_VERIFY(confirm_destructive_seam::lastRequest().has_value());
    if (confirmed) {
      QTRY_VERIFY(snackShows(panel.window(), QStringLiteral("Credenciales desvinculadas")));
      QTRY_COMPARE(card->accountLabel()->text(),
                   QStringLiteral("Sin credenciales de Mercado Pago"));
    } else {
      QTRY_VERIFY(card->unlinkButton()->isEnabled());
      QVERIFY(screen->mercadoPago().isConnected());
    }
    QCOMPARE(countOf(*standin_, QStringLiteral("DELETE"), providerPath), confirmed ? 1 : 0);
  }

  void aFailedAccountReadSaysItIsUnknown() {
    QVERIFY(standin_->fail(providerPath, 500, QJsonValue::Undefined, QStringLiteral("GET"), 1));
    auto panel = startSignedIn(*standin_);
    PaymentsSettingsScreen *screen = openLoaded(panel);
    QVERIFY(screen);
    FIND_CHILD(PaymentsCard, card, screen, "paymentsCard");
    QTRY_COMPARE(screen->mercadoPago().known, MercadoPagoState::Known::unknown);
    QVERIFY(card->accountLabel()->text() != QStringLiteral("Sin credenciales de Mercado Pago"));
  }

  void theTransferSwitchChangesTheDepositLineBeforeAnySave() {
    store(policyPath, storedPolicy(QStringLiteral("cash_with_deposit")));
    auto panel = startSignedIn(*standin_);
    PaymentsSettingsScreen *screen = openLoaded(panel);
    QVERIFY(screen);
    FIND_CHILD(DepositSection, deposit, screen, "depositSection");
    FIND_CHILD(TransferCard, transfers, screen, "transferCard");
    QTRY_COMPARE(transfers->content()->phase(), AsyncContent::Phase::data);
    QTRY_VERIFY(deposit->meansWarning()->isVisible());
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(transfers->enabledSwitch()->toggle(), Qt::LeftButton);
    QTRY_VERIFY(!deposit->meansWarning()->isVisible());
    QVERIFY(deposit->meansLabel()->text().startsWith(
        QStringLiteral("Medio activo para la seña: transferencia")));
    QCOMPARE(countOf(*standin_, QStringLiteral("PUT"), transferPath), 0);
  }

  void theTransfersAreStoredOnlyOnceRead() {
    QVERIFY(standin_->fail(transferPath, 500, QJsonValue::Undefined, QStringLiteral("GET"), 1));
    auto panel = startSignedIn(*standin_);
    PaymentsSettingsScreen *screen = openLoaded(panel);
    QVERIFY(screen);
    FIND_CHILD(TransferCard, transfers, screen, "transferCard");
    // A failed read shows "Reintentar" in place of fields that would store nothing over the
    // club's account data.
    QTRY_COMPARE(transfers->content()->phase(), AsyncContent::Phase::error);
    QVERIFY(!transfers->saveButton()->isVisible());
    QTest::mouseClick(transfers->content()->retryButton(), Qt::LeftButton);
    QTRY_COMPARE(transfers->content()->phase(), AsyncContent::Phase::data);

    QTest::mouseClick(transfers->enabledSwitch()->toggle(), Qt::LeftButton);
    replaceText(transfers->cbuField(), QStringLiteral(" 0000003100000000000001 "));
    replaceText(transfers->holderField(), QStringLiteral("Club Demo SA"));
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(transfers->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(snackShows(panel.window(), QStringLiteral("Datos de transferencia guardados")));
    const QList<QJsonObject> puts = bodiesOf(*standin_, QStringLiteral("PUT"), transferPath);
    QCOMPARE(puts.size(), 1);
    const QJsonObject expected{{"enabled", true},
                               {"proof_verification", "manual"},
                               {"alias", QJsonValue::Null},
                               {"cbu", "0000003100000000000001"},
                               {"account_holder", "Club Demo SA"},
                               {"bank_name", QJsonValue::Null},
                               {"instructions", QJsonValue::Null}};
    QCOMPARE(puts.first(), expected);
  }
};

QTEST_MAIN(TestPaymentsSettingsScreen)
#include "test_payments_settings_screen.moc"
