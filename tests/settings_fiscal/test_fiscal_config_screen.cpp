// The invoicing settings page on the real panel against the stand-in's demo club: what it
// loads, what it sends and refuses, the credentials, the connection check and the test invoice.
#include "core/platform/clock.h"
#include "core/platform/platform_registry.h"
#include "screens/fiscal/fiscal_routes.h"
#include "screens/settings/fiscal_config_fields.h"
#include "screens/settings/fiscal_config_rules.h"
#include "screens/settings/fiscal_config_screen.h"
#include "screens/settings/fiscal_emitter_form_screen.h"
#include "screens/settings/fiscal_emitter_rules.h"
#include "screens/settings/fiscal_emitters_card.h"
#include "support/demo_standin.h"
#include "support/fake_link_launcher.h"
#include "support/fault_proxy.h"
#include "support/opened_screen.h"
#include "support/page_leaving.h"
#include "support/test_waits.h"
#include "support/typed_amounts.h"
#include "support/typing.h"
#include "support/window_messages.h"
#include "widgets/confirm_destructive.h"
#include "widgets/dialog_shell.h"
#include "widgets/icon_label.h"
#include "widgets/material_button.h"
#include "widgets/multi_line_field.h"
#include "widgets/pill.h"
#include "widgets/snack_bar.h"
#include "widgets/switch_tile.h"
#include "widgets/text_field.h"
#include "widgets/value_drop_down.h"
#include "widgets/value_tile.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QUrlQuery>

namespace {

const QString configPath = QStringLiteral("/api/clubs/club-demo/fiscal-config");
const QString verifyPath = configPath + QStringLiteral("/verify");
const QString testPath = configPath + QStringLiteral("/test-invoice");
const QString emittersPath = QStringLiteral("/api/clubs/club-demo/fiscal-emitters");
const QString demoEmitterId = QStringLiteral("club-demo-emitter-1");
const QString certificate =
    QStringLiteral("-----BEGIN CERTIFICATE-----\nMIIBszCCAVmgAwIBAgIUQ2x1YkRlbW8=\n"
                   "-----END CERTIFICATE-----");
const QString privateKey =
    QStringLiteral("-----BEGIN PRIVATE KEY-----\nMIGHAgEAMBMGByqGSM49AgEGCCqGSM49=\n"
                   "-----END PRIVATE KEY-----");

// What the stand-in holds for the club when the page first reads it: a club without its
// certificate yet.
QJsonObject withoutCertificate() {
  return {{QStringLiteral("club_id"), QStringLiteral("club-demo")},
          {QStringLiteral("enabled"), false},
          {QStringLiteral("fiscal_status"), QStringLiteral("waiting_delegation")},
          {QStringLiteral("cuit"), QStringLiteral("20301234567")},
          {QStringLiteral("punto_venta"), 1},
          {QStringLiteral("has_certificate"), false}};
}

void paste(MultiLineField *field, const QString &text) {
  field->edit()->setPlainText(text);
}

void type(TextField *field, const QString &text) {
  field->lineEdit()->selectAll();
  QTest::keyClicks(field->lineEdit(), text);
}

} // namespace

class TestFiscalConfigScreen : public QObject {
  Q_OBJECT

  DemoStandin standin_;

  static FiscalConfigScreen *openConfig(OpenedScreen &panel, bool loaded = true) {
    if (!panel) {
      return nullptr;
    }
    auto *screen = waitForPage<FiscalConfigScreen>(*panel);
    auto *content =
        screen ? screen->findChild<AsyncContent *>(QStringLiteral("fiscalConfigContent")) : nullptr;
    const bool shown = content && waitUntil([&] {
                         return content->phase() == AsyncContent::Phase::data &&
                                screen->isLoaded() == loaded && !screen->isWorking();
                       });
    return shown ? screen : nullptr;
  }

  // The form of a new emitter, opened with "Agregar" once the demo's emitter is listed; null
  // when it never came.
  static FiscalEmitterFormScreen *openNewEmitterForm(OpenedScreen &panel,
                                                     FiscalConfigScreen *screen) {
    auto *add = screen->findChild<MaterialButton *>(QStringLiteral("addEmitterButton"));
    if (!add || !waitUntil([&] { return screen->emittersCard()->rowOf(demoEmitterId); })) {
      return nullptr;
    }
    QTest::mouseClick(add, Qt::LeftButton);
    return waitForPage<FiscalEmitterFormScreen>(*panel);
  }

  QList<QJsonObject> puts() { return bodiesOf(*standin_, QStringLiteral("PUT"), configPath); }

private slots:
  void init() { QVERIFY(standin_.start()); }
  void cleanup() { standin_.stop(); }

  void theStoredSettingsAreShown() {
    OpenedScreen panel = openScreen(*standin_, routes::fiscalConfig());
    FiscalConfigScreen *screen = openConfig(panel);
    QVERIFY(screen);
    FIND_CHILD(TextField, cuit, screen, "cuitTextField");
    FIND_CHILD(TextField, cap, screen, "topeTextField");
    FIND_CHILD(Pill, status, screen, "fiscalStatusPill");
    FIND_CHILD(IconLabel, certIcon, screen, "certificateIcon");
    FIND_CHILD(QWidget, howTo, screen, "certificateHowToLabel");
    QCOMPARE(cuit->text(), QStringLiteral("20301234567"));
    // 6828760000 cents are shown as every amount is written, and go back unchanged.
    QCOMPARE(cap->text(), QStringLiteral("68.287.600"));
    QTRY_COMPARE(status->text(), QStringLiteral("Conectado"));
    // The tag is never squeezed below its words.
    QTRY_VERIFY(status->width() >= status->sizeHint().width());
    QCOMPARE(certIcon->iconName(), QStringLiteral("check_circle"));
    QVERIFY(!howTo->isVisible());
    if (const QString shots = qEnvironmentVariable("QUORVANE_SCREENSHOT_DIR"); !shots.isEmpty()) {
      QVERIFY(panel.window()->grab().save(shots + QStringLiteral("/fiscal_config_top.png")));
      auto *scroll = screen->findChild<QScrollArea *>();
      FIND_CHILD(QWidget, connection, screen, "fiscalConnectionCard");
      scroll->ensureWidgetVisible(connection);
      QCoreApplication::processEvents();
      QVERIFY(panel.window()->grab().save(shots + QStringLiteral("/fiscal_config_bottom.png")));
    }
    QVERIFY(standin_->clearRequests());
    FIND_CHILD(MaterialButton, save, screen, "saveButton");
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY(snackShows(panel.window(), fiscal_texts::saved));
    const QList<QJsonObject> sent = puts();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().value(QStringLiteral("monotributo_tope_anual_cents")),
             QJsonValue(qint64(6828760000)));
    QCOMPARE(sent.first().value(QStringLiteral("enabled_purposes")),
             QJsonValue(
                 QJsonArray{QStringLiteral("booking_deposit"), QStringLiteral("booking_balance")}));
    QVERIFY(!sent.first().contains(QStringLiteral("enabled")));
    QVERIFY(!sent.first().contains(QStringLiteral("cert_pem")));
  }

  // Each cap reads an amount as every money field does, or the save stops with the field's
  // reason and nothing is sent: no negative cap, no centavos dropped.
  void theCapsAreReadOrRefused_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<qint64>("cents");
    for (const char *field : {"topeTextField", "externaTextField"}) {
      for (const TypedAmount &amount : typedAmounts()) {
        QTest::addRow("%s: %s", field, amount.name)
            << QString::fromLatin1(field) << amount.typed
            << (amount.cents ? fiscal_texts::saved : amount.refusal) << amount.cents.value_or(-1);
      }
    }
  }
  void theCapsAreReadOrRefused() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(qint64, cents);
    OpenedScreen panel = openScreen(*standin_, routes::fiscalConfig());
    FiscalConfigScreen *screen = openConfig(panel);
    QVERIFY(screen);
    auto *cap = screen->findChild<TextField *>(field);
    QVERIFY(cap);
    type(cap, typed);
    QVERIFY(standin_->clearRequests());
    FIND_CHILD(MaterialButton, save, screen, "saveButton");
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY(snackShows(panel.window(), message));
    const QList<QJsonObject> sent = puts();
    QCOMPARE(sent.size(), cents < 0 ? 0 : 1);
    if (cents >= 0) {
      const QString key = field == QLatin1String("topeTextField")
                              ? QStringLiteral("monotributo_tope_anual_cents")
                              : QStringLiteral("facturacion_externa_12m_cents");
      QCOMPARE(sent.first().value(key), QJsonValue(cents));
    }
  }

  void halfTheCredentialsAreRefused_data() {
    QTest::addColumn<bool>("certificateOnly");
    QTest::newRow("the certificate alone") << true;
    QTest::newRow("the key alone") << false;
  }
  void halfTheCredentialsAreRefused() {
    QFETCH(bool, certificateOnly);
    OpenedScreen panel = openScreen(*standin_, routes::fiscalConfig());
    FiscalConfigScreen *screen = openConfig(panel);
    QVERIFY(screen);
    FIND_CHILD(MultiLineField, cert, screen, "certificatePemField");
    FIND_CHILD(MultiLineField, key, screen, "privateKeyPemField");
    FIND_CHILD(MaterialButton, save, screen, "saveButton");
    paste(certificateOnly ? cert : key, certificateOnly ? certificate : privateKey);
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY(snackShows(panel.window(), fiscal_texts::halfCredentials));
    QCOMPARE(countOf(*standin_, QStringLiteral("PUT"), configPath), 0);
    // What was pasted stays to be completed.
    QCOMPARE((certificateOnly ? cert : key)->text(), certificateOnly ? certificate : privateKey);
  }

  // A pasted certificate or key is checked before anything is sent, on the settings page and
  // on an emitter's form alike: PEM of its kind, and of a size a credential has.
  void aPastedCredentialIsCheckedBeforeItIsSent_data() {
    QTest::addColumn<bool>("emitterForm");
    QTest::addColumn<QString>("pastedCertificate");
    QTest::addColumn<QString>("pastedKey");
    QTest::addColumn<QString>("certificateError");
    QTest::addColumn<QString>("keyError");
    // Whole PEM blocks of their kind, far larger than any credential.
    const QString hugeCertificate = QStringLiteral("-----BEGIN CERTIFICATE-----\n") +
                                    QString(100 * 1024, u'A') +
                                    QStringLiteral("\n-----END CERTIFICATE-----");
    const QString hugeKey = QStringLiteral("-----BEGIN PRIVATE KEY-----\n") +
                            QString(20 * 1024, u'A') +
                            QStringLiteral("\n-----END PRIVATE KEY-----");
    const QString certificateTooLong =
        QStringLiteral("El certificado es demasiado largo (máx. 64 KB): pegá solo el bloque "
                       "\"-----BEGIN CERTIFICATE-----\"");
    const QString keyTooLong =
        QStringLiteral("La clave privada es demasiado larga (máx. 16 KB): pegá solo el bloque "
                       "\"-----BEGIN PRIVATE KEY-----\"");
    const QString notAKey = *privateKeyPemProblem(QStringLiteral("clave"));
    QTest::newRow("settings: a certificate too long")
        << false << hugeCertificate << privateKey << certificateTooLong << QString();
    QTest::newRow("settings: a key too long")
        << false << certificate << hugeKey << QString() << keyTooLong;
    QTest::newRow("emitter: a certificate too long")
        << true << hugeCertificate << privateKey << certificateTooLong << QString();
    QTest::newRow("emitter: a key that is no PEM")
        << true << certificate << QStringLiteral("mi clave secreta") << QString() << notAKey;
  }
  void aPastedCredentialIsCheckedBeforeItIsSent() {
    QFETCH(bool, emitterForm);
    QFETCH(QString, pastedCertificate);
    QFETCH(QString, pastedKey);
    QFETCH(QString, certificateError);
    QFETCH(QString, keyError);
    OpenedScreen panel = openScreen(*standin_, routes::fiscalConfig());
    FiscalConfigScreen *screen = openConfig(panel);
    QVERIFY(screen);
    QWidget *page = screen;
    if (emitterForm) {
      page = openNewEmitterForm(panel, screen);
      QVERIFY(page);
      FIND_CHILD(TextField, label, page, "labelTextField");
      type(label, QStringLiteral("Ana - Torneos"));
    }
    FIND_CHILD(MultiLineField, cert, page, "certificatePemField");
    FIND_CHILD(MultiLineField, key, page, "privateKeyPemField");
    FIND_CHILD(MaterialButton, save, page, "saveButton");
    paste(cert, pastedCertificate);
    paste(key, pastedKey);
    QVERIFY(standin_->clearRequests());
    // A form that sent its credentials would close: the fields go with it.
    const QPointer<MultiLineField> certShown(cert);
    const QPointer<MultiLineField> keyShown(key);
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY(!certShown || !keyShown ||
                certShown->errorText() + keyShown->errorText() == certificateError + keyError);
    QVERIFY(certShown && keyShown);
    QCOMPARE(certShown->errorText(), certificateError);
    QCOMPARE(keyShown->errorText(), keyError);
    QCOMPARE(countOf(*standin_, QStringLiteral("PUT"), configPath), 0);
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"), emittersPath), 0);
  }

  void pastedCredentialsAreTakenThenCleared() {
    QVERIFY(standin_->fail(configPath, 200, withoutCertificate(), QStringLiteral("GET"), 1));
    OpenedScreen panel = openScreen(*standin_, routes::fiscalConfig());
    FiscalConfigScreen *screen = openConfig(panel);
    QVERIFY(screen);
    FIND_CHILD(MultiLineField, cert, screen, "certificatePemField");
    FIND_CHILD(MultiLineField, key, screen, "privateKeyPemField");
    FIND_CHILD(IconLabel, certIcon, screen, "certificateIcon");
    FIND_CHILD(QLabel, certText, screen, "certificateStatusLabel");
    FIND_CHILD(QWidget, howTo, screen, "certificateHowToLabel");
    FIND_CHILD(MaterialButton, save, screen, "saveButton");
    QCOMPARE(certIcon->iconName(), QStringLiteral("warning"));
    QVERIFY(certText->text().startsWith(QStringLiteral("Falta el certificado")));
    QTRY_VERIFY(howTo->isVisible());
    paste(cert, QStringLiteral("\n") + certificate + QStringLiteral("\n"));
    paste(key, privateKey);
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY(snackShows(panel.window(), fiscal_texts::saved));
    const QList<QJsonObject> sent = puts();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().value(QStringLiteral("cert_pem")).toString(), certificate);
    QCOMPARE(sent.first().value(QStringLiteral("key_pem")).toString(), privateKey);
    // Taken by the service: gone from the page, and the warning is the green check.
    QTRY_COMPARE(cert->text(), QString());
    QCOMPARE(key->text(), QString());
    QVERIFY(screen->draft().certPem.isEmpty() && screen->draft().keyPem.isEmpty());
    QTRY_COMPARE(certIcon->iconName(), QStringLiteral("check_circle"));
    QVERIFY(certText->text().startsWith(QStringLiteral("Certificado cargado")));
    QTRY_VERIFY(!howTo->isVisible());
  }

  // While the stored settings are on their way, and after their first read failed, the page
  // shows its face and nothing that could store the defaults over them; "Reintentar" reads them.
  void nothingIsSavableBeforeTheSettingsAreRead() {
    QVERIFY(standin_->fail(configPath, 500, QJsonValue::Undefined, QStringLiteral("GET"), 1));
    FaultProxy proxy(standin_->port());
    QVERIFY(proxy.listenOnLoopback());
    proxy.holdRequests("GET", configPath);
    OpenedScreen panel = openScreenThrough(*standin_, proxy.rootUrl() + QStringLiteral("/api"),
                                           routes::fiscalConfig());
    QVERIFY(panel);
    auto *screen = waitForPage<FiscalConfigScreen>(*panel);
    QVERIFY(screen);
    FIND_CHILD(AsyncContent, content, screen, "fiscalConfigContent");
    FIND_CHILD(MaterialButton, save, screen, "saveButton");
    FIND_CHILD(SwitchTile, enabled, screen, "invoicingEnabledSwitch");
    QTRY_COMPARE(proxy.heldCount(), 1);
    QCOMPARE(content->phase(), AsyncContent::Phase::loading);
    QVERIFY(!save->isVisible() && !enabled->isVisible());

    proxy.release();
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::error);
    QVERIFY(!save->isVisible() && !enabled->isVisible());
    QVERIFY(!screen->isLoaded());
    QTest::mouseClick(content->retryButton(), Qt::LeftButton);
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::data);
    QTRY_VERIFY(screen->isLoaded() && !screen->isWorking());
    FIND_CHILD(TextField, cuit, screen, "cuitTextField");
    QCOMPARE(cuit->text(), QStringLiteral("20301234567"));
    QCOMPARE(countOf(*standin_, QStringLiteral("PUT"), configPath), 0);
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_COMPARE(puts().size(), 1);
  }

  // Settings changed on another device reach the page on F5 (pressed on the page).
  void f5BringsSettingsChangedElsewhere() {
    OpenedScreen panel = openScreen(*standin_, routes::fiscalConfig());
    FiscalConfigScreen *screen = openConfig(panel);
    QVERIFY(screen);
    FIND_CHILD(TextField, cuit, screen, "cuitTextField");
    FIND_CHILD(TextField, name, screen, "razonSocialTextField");
    QCOMPARE(cuit->text(), QStringLiteral("20301234567"));
    const QJsonObject change{{QStringLiteral("cuit"), QStringLiteral("30712345679")},
                             {QStringLiteral("razon_social"), QStringLiteral("Club Demo Norte")}};
    QCOMPARE(standin_.send("PUT", configPath, change).status, 200);
    const int reads = countOf(*standin_, QStringLiteral("GET"), configPath);
    QVERIFY(pressF5In(name->lineEdit()));
    QTRY_VERIFY(countOf(*standin_, QStringLiteral("GET"), configPath) > reads);
    QTRY_COMPARE(name->text(), QStringLiteral("Club Demo Norte"));
    QCOMPARE(cuit->text(), QStringLiteral("30712345679"));
  }

  void theCheckShowsItsVerdict_data() {
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tone");
    QTest::newRow("verified") << false << "ARCA respondió correctamente"
                              << "success";
    QTest::newRow("refused") << true << "Certificado vencido"
                             << "error";
  }
  void theCheckShowsItsVerdict() {
    QFETCH(bool, refused);
    QFETCH(QString, text);
    QFETCH(QString, tone);
    if (refused) {
      QVERIFY(standin_->fail(
          verifyPath, 200,
          QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("detail"), text}},
          QStringLiteral("POST"), 1));
    }
    OpenedScreen panel = openScreen(*standin_, routes::fiscalConfig());
    FiscalConfigScreen *screen = openConfig(panel);
    QVERIFY(screen);
    FIND_CHILD(MaterialButton, verify, screen, "verifyButton");
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(verify, Qt::LeftButton);
    screen->flushRender();
    QVERIFY(!verify->isEnabled());
    SnackBarHost *bar = SnackBarHost::of(panel.window());
    QTRY_VERIFY(bar->currentText() == text || bar->pendingTexts().contains(text));
    // The save first, then the check.
    QCOMPARE(countOf(*standin_, QStringLiteral("PUT"), configPath), 1);
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"), verifyPath), 1);
    QTRY_COMPARE(bar->currentText(), text);
    QCOMPARE(bar->property("tone").toString(), tone);
    QTRY_VERIFY(verify->isEnabled());
  }

  void aCheckAfterARefusedSaveKeepsWhatWasTyped() {
    OpenedScreen panel = openScreen(*standin_, routes::fiscalConfig());
    FiscalConfigScreen *screen = openConfig(panel);
    QVERIFY(screen);
    FIND_CHILD(TextField, razon, screen, "razonSocialTextField");
    FIND_CHILD(MaterialButton, verify, screen, "verifyButton");
    FIND_CHILD(Pill, status, screen, "fiscalStatusPill");
    QVERIFY(standin_->fail(configPath, 422,
                           QJsonObject{{QStringLiteral("detail"), QStringLiteral("CUIT inválido")}},
                           QStringLiteral("PUT"), 1));
    QVERIFY(
        standin_->fail(configPath, 200,
                       QJsonObject{{QStringLiteral("club_id"), QStringLiteral("club-demo")},
                                   {QStringLiteral("fiscal_status"), QStringLiteral("error")},
                                   {QStringLiteral("last_error"), QStringLiteral("Sin delegar")},
                                   {QStringLiteral("razon_social"), QStringLiteral("Otra")}},
                       QStringLiteral("GET"), 1));
    type(razon, QStringLiteral("Club Demo SRL"));
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(verify, Qt::LeftButton);
    QTRY_VERIFY(snackShows(panel.window(), QStringLiteral("CUIT inválido")));
    QTRY_COMPARE(status->text(), QStringLiteral("Con errores"));
    FIND_CHILD(QLabel, lastError, screen, "fiscalLastErrorLabel");
    QCOMPARE(lastError->text(), QStringLiteral("Sin delegar"));
    QCOMPARE(countOf(*standin_, QStringLiteral("GET"), configPath), 1);
    // Only the state was read again: the edit the service refused is still there to fix.
    QCOMPARE(razon->text(), QStringLiteral("Club Demo SRL"));
    QTRY_VERIFY(!screen->isWorking());
  }

  void aTestInProductionAsksFirst() {
    OpenedScreen panel = openScreen(*standin_, routes::fiscalConfig());
    FiscalConfigScreen *screen = openConfig(panel);
    QVERIFY(screen);
    FIND_CHILD(ValueDropDown, environment, screen, "environmentDropDown");
    FIND_CHILD(MaterialButton, test, screen, "testInvoiceButton");
    QComboBox *box = environment->comboBox();
    box->setCurrentIndex(1);
    emit box->activated(1);
    QCOMPARE(screen->draft().ambiente, QStringLiteral("produccion"));
    QVERIFY(standin_->clearRequests());

    QTest::mouseClick(test, Qt::LeftButton);
    DialogShell *asked = openDialog(panel.window(), QStringLiteral("productionTestDialog"));
    QVERIFY(asked);
    QCOMPARE(asked->titleLabel()->text(), QStringLiteral("Factura real"));
    screen->flushRender();
    QVERIFY(!test->isEnabled());
    FIND_CHILD(MaterialButton, cancel, asked, "cancelButton");
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_VERIFY(test->isEnabled());
    // Cancelled: nothing saved, nothing issued.
    QCOMPARE(countOf(*standin_, QStringLiteral("PUT"), configPath), 0);
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"), testPath), 0);

    QTest::mouseClick(test, Qt::LeftButton);
    asked = openDialog(panel.window(), QStringLiteral("productionTestDialog"));
    QVERIFY(asked);
    FIND_CHILD(MaterialButton, confirm, asked, "confirmButton");
    QCOMPARE(confirm->text(), QStringLiteral("Emitir factura real"));
    QTest::mouseClick(confirm, Qt::LeftButton);
    QTRY_VERIFY(snackShowsStart(panel.window(), QStringLiteral("Comprobante de prueba emitido: ")));
    const QList<QJsonObject> sent = puts();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().value(QStringLiteral("ambiente")).toString(),
             QStringLiteral("produccion"));
    QList<QUrlQuery> tests;
    for (const QJsonValue &entry : standin_->requests()) {
      const QJsonObject request = entry.toObject();
      if (request.value(QStringLiteral("path")).toString() == testPath) {
        tests.append(QUrlQuery(request.value(QStringLiteral("query")).toString()));
      }
    }
    QCOMPARE(tests.size(), 1);
    QCOMPARE(tests.first().queryItemValue(QStringLiteral("confirm_production")),
             QStringLiteral("true"));
  }

  void aTestInvoiceRunsOneAtATime() {
    OpenedScreen panel = openScreen(*standin_, routes::fiscalConfig());
    FiscalConfigScreen *screen = openConfig(panel);
    QVERIFY(screen);
    FIND_CHILD(MaterialButton, test, screen, "testInvoiceButton");
    QVERIFY(standin_->clearRequests());
    // The answer takes a while: the button must hold until it is there.
    QVERIFY(standin_->delay(testPath, 1500, QStringLiteral("POST"), 1));
    QTest::mouseClick(test, Qt::LeftButton);
    screen->flushRender();
    QVERIFY(!test->isEnabled());
    QTRY_COMPARE(countOf(*standin_, QStringLiteral("POST"), testPath), 1);
    QTest::mouseClick(test, Qt::LeftButton);
    QTRY_VERIFY(test->isEnabled());
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"), testPath), 1);
    QCOMPARE(countOf(*standin_, QStringLiteral("PUT"), configPath), 1);
    QTRY_VERIFY(snackShowsStart(panel.window(), QStringLiteral("Comprobante de prueba emitido: ")));
  }

  void theEmittersAreListed() {
    OpenedScreen panel = openScreen(*standin_, routes::fiscalConfig());
    FiscalConfigScreen *screen = openConfig(panel);
    QVERIFY(screen);
    FiscalEmitterRow *row = nullptr;
    QVERIFY(waitUntil([&] { return (row = screen->emittersCard()->rowOf(demoEmitterId)); }));
    QCOMPARE(row->title(), QStringLiteral("Lucía - Torneos"));
    QCOMPARE(row->subtitle(), QStringLiteral("CUIT 27301234568 · PV 3 · Torneos + consumos"));
  }

  // A new emitter whose answer was lost after the service made it: the form goes back to the
  // emitters read again, with the warning, rather than offer a second one.
  void aNewEmitterWhoseAnswerWasLostIsMadeOnce_data() { lostAnswerRows(); }
  void aNewEmitterWhoseAnswerWasLostIsMadeOnce() {
    QFETCH(QByteArray, answer);
    FaultProxy proxy(standin_->port());
    QVERIFY(proxy.listenOnLoopback());
    proxy.loseAnswer("POST", emittersPath, answer);
    OpenedScreen panel = openScreenThrough(*standin_, proxy.rootUrl() + QStringLiteral("/api"),
                                           routes::fiscalConfig());
    FiscalConfigScreen *screen = openConfig(panel);
    QVERIFY(screen);
    auto *form = openNewEmitterForm(panel, screen);
    QVERIFY(form);
    FIND_CHILD(TextField, label, form, "labelTextField");
    FIND_CHILD(MaterialButton, save, form, "saveButton");
    type(label, QStringLiteral("Ana - Torneos"));
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_COMPARE(proxy.cutCount(), 1);
    QVERIFY(waitForPage<FiscalConfigScreen>(*panel) == screen);
    QTRY_VERIFY(snackShows(
        panel.window(), QStringLiteral("Puede que se haya guardado: revisá los emisores antes de "
                                       "volver a intentarlo.")));
    QTRY_VERIFY(screen->emittersCard()->rowOf(QStringLiteral("club-demo-emitter-2")));
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"), emittersPath), 1);
  }

  void aNewEmitterIsAddedFromItsForm() {
    OpenedScreen panel = openScreen(*standin_, routes::fiscalConfig());
    FiscalConfigScreen *screen = openConfig(panel);
    QVERIFY(screen);
    auto *form = openNewEmitterForm(panel, screen);
    QVERIFY(form);
    QVERIFY(!form->isEdit());
    QVERIFY(!form->findChild<SwitchTile *>(QStringLiteral("emitterEnabledSwitch")));
    FIND_CHILD(TextField, label, form, "labelTextField");
    FIND_CHILD(MultiLineField, cert, form, "certificatePemField");
    FIND_CHILD(MaterialButton, save, form, "saveButton");
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY(snackShows(panel.window(), missingEmitterLabelText()));
    type(label, QStringLiteral("Ana - Torneos"));
    paste(cert, certificate);
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY(snackShows(panel.window(), fiscal_texts::halfCredentials));
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"), emittersPath), 0);
    paste(cert, QString());
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(waitForPage<FiscalConfigScreen>(*panel) == screen);
    const QList<QJsonObject> sent = bodiesOf(*standin_, QStringLiteral("POST"), emittersPath);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().value(QStringLiteral("label")).toString(),
             QStringLiteral("Ana - Torneos"));
    QCOMPARE(sent.first().value(QStringLiteral("enabled")), QJsonValue(true));
    QVERIFY(!sent.first().contains(QStringLiteral("cert_pem")));
    // The list is read again and holds the new one after the demo's.
    QTRY_VERIFY(screen->emittersCard()->rowOf(QStringLiteral("club-demo-emitter-2")));
    QCOMPARE(screen->emittersCard()->rowOf(QStringLiteral("club-demo-emitter-2"))->title(),
             QStringLiteral("Ana - Torneos"));
  }

  // Every field of a new emitter's form reaches the service under its own key, for each
  // condition and environment a person can choose.
  void aNewEmittersBodyHoldsEachFieldUnderItsKey_data() {
    QTest::addColumn<int>("condition");
    QTest::addColumn<int>("environment");
    QTest::addColumn<bool>("tournaments");
    QTest::addColumn<QJsonObject>("expected");
    const QJsonObject common{{QStringLiteral("label"), QStringLiteral("Ana - Torneos")},
                             {QStringLiteral("cuit"), QStringLiteral("27301234568")},
                             {QStringLiteral("razon_social"), QStringLiteral("Ana Gomez")},
                             {QStringLiteral("punto_venta"), 7},
                             {QStringLiteral("enabled"), true},
                             {QStringLiteral("cert_pem"), certificate},
                             {QStringLiteral("key_pem"), privateKey}};
    QJsonObject simplified = common;
    simplified.insert(QStringLiteral("condicion_iva_emisor"), QStringLiteral("monotributo"));
    simplified.insert(QStringLiteral("ambiente"), QStringLiteral("homologacion"));
    simplified.insert(QStringLiteral("handles_tournament_days"), false);
    simplified.insert(QStringLiteral("monotributo_tope_anual_cents"), qint64(1000000000));
    simplified.insert(QStringLiteral("facturacion_externa_12m_cents"), qint64(25000000));
    QTest::newRow("monotributo en homologación") << 0 << 0 << false << simplified;
    QJsonObject registered = common;
    registered.insert(QStringLiteral("condicion_iva_emisor"),
                      QStringLiteral("responsable_inscripto"));
    registered.insert(QStringLiteral("ambiente"), QStringLiteral("produccion"));
    registered.insert(QStringLiteral("handles_tournament_days"), true);
    registered.insert(QStringLiteral("monotributo_tope_anual_cents"), QJsonValue::Null);
    registered.insert(QStringLiteral("facturacion_externa_12m_cents"), QJsonValue::Null);
    QTest::newRow("responsable inscripto en producción") << 1 << 1 << true << registered;
    QJsonObject exempt = registered;
    exempt.insert(QStringLiteral("condicion_iva_emisor"), QStringLiteral("exento"));
    QTest::newRow("exento en producción") << 2 << 1 << true << exempt;
  }
  void aNewEmittersBodyHoldsEachFieldUnderItsKey() {
    QFETCH(int, condition);
    QFETCH(int, environment);
    QFETCH(bool, tournaments);
    QFETCH(QJsonObject, expected);
    OpenedScreen panel = openScreen(*standin_, routes::fiscalConfig());
    FiscalConfigScreen *screen = openConfig(panel);
    QVERIFY(screen);
    auto *form = openNewEmitterForm(panel, screen);
    QVERIFY(form);
    FIND_CHILD(TextField, label, form, "labelTextField");
    FIND_CHILD(TextField, cuit, form, "cuitTextField");
    FIND_CHILD(TextField, razon, form, "razonSocialTextField");
    FIND_CHILD(TextField, pointOfSale, form, "puntoVentaTextField");
    FIND_CHILD(TextField, tope, form, "topeTextField");
    FIND_CHILD(TextField, externa, form, "externaTextField");
    FIND_CHILD(ValueDropDown, vat, form, "vatConditionDropDown");
    FIND_CHILD(ValueDropDown, ambiente, form, "environmentDropDown");
    FIND_CHILD(SwitchTile, handles, form, "handlesTournamentsSwitch");
    FIND_CHILD(MultiLineField, cert, form, "certificatePemField");
    FIND_CHILD(MultiLineField, key, form, "privateKeyPemField");
    FIND_CHILD(MaterialButton, save, form, "saveButton");
    type(label, QStringLiteral("Ana - Torneos"));
    type(cuit, QStringLiteral("27301234568"));
    type(razon, QStringLiteral("Ana Gomez"));
    type(pointOfSale, QStringLiteral("7"));
    if (condition == 0) {
      type(tope, QStringLiteral("10000000"));
      type(externa, QStringLiteral("250000"));
    }
    vat->comboBox()->setCurrentIndex(condition);
    emit vat->comboBox()->activated(condition);
    QTRY_COMPARE(tope->isVisible(), condition == 0);
    ambiente->comboBox()->setCurrentIndex(environment);
    emit ambiente->comboBox()->activated(environment);
    if (tournaments) {
      QTest::mouseClick(handles->toggle(), Qt::LeftButton);
      QTRY_VERIFY(handles->isChecked());
    }
    paste(cert, certificate);
    paste(key, privateKey);
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(waitForPage<FiscalConfigScreen>(*panel) == screen);
    const QList<QJsonObject> sent = bodiesOf(*standin_, QStringLiteral("POST"), emittersPath);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first(), expected);
  }

  void anEditedEmitterKeepsItsCertificate() {
    OpenedScreen panel = openScreen(*standin_, routes::fiscalConfig());
    FiscalConfigScreen *screen = openConfig(panel);
    QVERIFY(screen);
    FiscalEmitterRow *row = nullptr;
    QVERIFY(waitUntil([&] { return (row = screen->emittersCard()->rowOf(demoEmitterId)); }));
    FIND_CHILD(QAbstractButton, edit, row, "editEmitterButton");
    QTest::mouseClick(edit, Qt::LeftButton);
    auto *form = waitForPage<FiscalEmitterFormScreen>(*panel);
    QVERIFY(form && form->isEdit());
    FIND_CHILD(QLabel, note, form, "emitterCertificateNote");
    FIND_CHILD(MultiLineField, cert, form, "certificatePemField");
    FIND_CHILD(SwitchTile, enabled, form, "emitterEnabledSwitch");
    FIND_CHILD(MaterialButton, save, form, "saveButton");
    QCOMPARE(note->text(), QStringLiteral("Certificado cargado. Para reemplazarlo contactá al "
                                          "soporte de la plataforma."));
    QCOMPARE(cert->text(), QString());
    QVERIFY(enabled->isChecked());
    enabled->setChecked(false);
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(waitForPage<FiscalConfigScreen>(*panel) == screen);
    const QList<QJsonObject> sent =
        bodiesOf(*standin_, QStringLiteral("PUT"), emittersPath + u'/' + demoEmitterId);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().value(QStringLiteral("enabled")), QJsonValue(false));
    QVERIFY(!sent.first().contains(QStringLiteral("cert_pem")));
    QVERIFY(!sent.first().contains(QStringLiteral("key_pem")));
    QTRY_VERIFY(row->subtitle().endsWith(QStringLiteral(" · Deshabilitado")));
  }

  void leavingTheFormBackReadsNothing() {
    OpenedScreen panel = openScreen(*standin_, routes::fiscalConfig());
    FiscalConfigScreen *screen = openConfig(panel);
    QVERIFY(screen);
    auto *form = openNewEmitterForm(panel, screen);
    QVERIFY(form);
    QVERIFY(standin_->clearRequests());
    FIND_CHILD(QAbstractButton, back, form, "backButton");
    QTest::mouseClick(back, Qt::LeftButton);
    QVERIFY(waitForPage<FiscalConfigScreen>(*panel) == screen);
    QTRY_VERIFY(!screen->isWorking());
    QCoreApplication::processEvents();
    QCOMPARE(countOf(*standin_, QStringLiteral("GET"), emittersPath), 0);
  }

  // A label typed into a new emitter is not dropped without a question: kept, the form stays
  // with it; dropped, the page below is back and nothing was sent.
  void leavingATypedEmitterFormAsksFirst() {
    OpenedScreen panel = openScreen(*standin_, routes::fiscalConfig());
    FiscalConfigScreen *screen = openConfig(panel);
    QVERIFY(screen);
    QPointer<FiscalEmitterFormScreen> form = openNewEmitterForm(panel, screen);
    QVERIFY(form);
    FIND_CHILD(TextField, label, form, "labelTextField");
    QTest::keyClicks(label->lineEdit(), QStringLiteral("Lucas - Clases"));
    QVERIFY(standin_->clearRequests());
    for (const bool drop : {false, true}) {
      confirm_destructive_seam::reset();
      confirm_destructive_seam::setNextAnswer(drop);
      QVERIFY(leavePageBy(form, panel.window(), QStringLiteral("back"), QString()));
      QTRY_VERIFY(confirm_destructive_seam::lastRequest().has_value());
      QCOMPARE(confirm_destructive_seam::lastRequest()->title,
               QStringLiteral("¿Descartar los cambios?"));
      if (!drop) {
        QVERIFY(waitForPage<FiscalEmitterFormScreen>(*panel) == form);
        QCOMPARE(label->text(), QStringLiteral("Lucas - Clases"));
      }
    }
    QVERIFY(waitForPage<FiscalConfigScreen>(*panel) == screen);
    QTRY_VERIFY(form.isNull());
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"), emittersPath), 0);
    confirm_destructive_seam::reset();
  }

  void anEmitterThatIssuedCannotBeRemoved() {
    OpenedScreen panel = openScreen(*standin_, routes::fiscalConfig());
    FiscalConfigScreen *screen = openConfig(panel);
    QVERIFY(screen);
    FiscalEmitterRow *row = nullptr;
    QVERIFY(waitUntil([&] { return (row = screen->emittersCard()->rowOf(demoEmitterId)); }));
    FIND_CHILD(QAbstractButton, remove, row, "deleteEmitterButton");
    confirm_destructive_seam::setNextAnswer(true);
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(remove, Qt::LeftButton);
    QTRY_VERIFY(snackShowsStart(panel.window(), QStringLiteral("Este emisor ya emitió")));
    const std::optional<confirm_destructive_seam::Request> asked =
        confirm_destructive_seam::lastRequest();
    QVERIFY(asked);
    QCOMPARE(asked->title, QStringLiteral("Quitar emisor"));
    QCOMPARE(asked->confirmLabel, QStringLiteral("Quitar"));
    QVERIFY(asked->message.startsWith(QStringLiteral("¿Quitar \"Lucía - Torneos\"? Lo que")));
    QCOMPARE(countOf(*standin_, QStringLiteral("DELETE"), emittersPath), 1);
    QVERIFY(screen->emittersCard()->rowOf(demoEmitterId));
    confirm_destructive_seam::reset();
  }
  void theMainSwitchSendsTheWholePage() {
    OpenedScreen panel = openScreen(*standin_, routes::fiscalConfig());
    FiscalConfigScreen *screen = openConfig(panel);
    QVERIFY(screen);
    FIND_CHILD(SwitchTile, enabled, screen, "invoicingEnabledSwitch");
    FIND_CHILD(TextField, razon, screen, "razonSocialTextField");
    FIND_CHILD(ValueDropDown, condition, screen, "vatConditionDropDown");
    FIND_CHILD(TextField, cap, screen, "topeTextField");
    QVERIFY(enabled->isChecked());
    type(razon, QStringLiteral("Club Demo SRL"));
    // Away from monotributo the caps are hidden and not sent; back, they hold what they held.
    condition->comboBox()->setCurrentIndex(1);
    emit condition->comboBox()->activated(1);
    QTRY_VERIFY(!cap->isVisible());
    QVERIFY(standin_->clearRequests());
    QVERIFY(standin_->delay(configPath, 1000, QStringLiteral("PUT"), 1));
    enabled->setChecked(false);
    screen->flushRender();
    // The switch shows the stored value until the service took the new one.
    QVERIFY(enabled->isChecked());
    QVERIFY(!enabled->isEnabled());
    QTRY_VERIFY(snackShows(panel.window(), fiscal_texts::saved));
    QTRY_VERIFY(!enabled->isChecked());
    const QList<QJsonObject> sent = puts();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().value(QStringLiteral("enabled")), QJsonValue(false));
    QCOMPARE(sent.first().value(QStringLiteral("razon_social")).toString(),
             QStringLiteral("Club Demo SRL"));
    QCOMPARE(sent.first().value(QStringLiteral("condicion_iva_emisor")).toString(),
             QStringLiteral("responsable_inscripto"));
    QVERIFY(!sent.first().contains(QStringLiteral("monotributo_tope_anual_cents")));
    condition->comboBox()->setCurrentIndex(0);
    emit condition->comboBox()->activated(0);
    QTRY_VERIFY(cap->isVisible());
    QCOMPARE(cap->text(), QStringLiteral("68.287.600"));
  }

  void theStartDayIsPickedWithinItsYearsAndCleared() {
    OpenedScreen panel = openScreen(*standin_, routes::fiscalConfig());
    FiscalConfigScreen *screen = openConfig(panel);
    QVERIFY(screen);
    FIND_CHILD(ValueTile, start, screen, "startDateTile");
    FIND_CHILD(QToolButton, clear, screen, "clearStartDateButton");
    QCOMPARE(start->value(), QStringLiteral("Sin corte: se factura todo cobro nuevo"));
    QVERIFY(!clear->isVisible());
    QTest::mouseClick(start, Qt::LeftButton);
    DialogShell *picker = openDialog(panel.window(), QStringLiteral("datePickerDialog"));
    QVERIFY(picker);
    FIND_CHILD(QCalendarWidget, calendar, picker, "datePickerCalendar");
    const int year = Clock::today().year();
    QCOMPARE(calendar->minimumDate(), QDate(year - 2, 1, 1));
    QCOMPARE(calendar->maximumDate(), QDate(year + 1, 1, 1));
    calendar->setSelectedDate(QDate(year, 1, 15));
    FIND_CHILD(MaterialButton, accept, picker, "acceptButton");
    QTest::mouseClick(accept, Qt::LeftButton);
    QTRY_COMPARE(start->value(), QDate(year, 1, 15).toString(QStringLiteral("dd/MM/yyyy")));
    QTRY_VERIFY(clear->isVisible());
    FIND_CHILD(MaterialButton, save, screen, "saveButton");
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_COMPARE(puts().size(), 1);
    QCOMPARE(puts().first().value(QStringLiteral("fiscal_start_date")).toString(),
             QDate(year, 1, 15).toString(Qt::ISODate));
    QTest::mouseClick(clear, Qt::LeftButton);
    QTRY_COMPARE(start->value(), QStringLiteral("Sin corte: se factura todo cobro nuevo"));
  }

  void anAgencyPageThatDoesNotOpenIsNamed() {
    auto launcher = std::make_shared<FakeLinkLauncher>();
    launcher->answer = FakeLinkLauncher::Answer::refused;
    platform::registry().set<LinkLauncher>(launcher);
    QVERIFY(standin_->fail(configPath, 200, withoutCertificate(), QStringLiteral("GET"), 1));
    OpenedScreen panel = openScreen(*standin_, routes::fiscalConfig());
    FiscalConfigScreen *screen = openConfig(panel);
    QVERIFY(screen);
    FIND_CHILD(MaterialButton, guide, screen, "arcaGuideButton");
    QTRY_VERIFY(guide->isVisible());
    QTest::mouseClick(guide, Qt::LeftButton);
    const QString address =
        QStringLiteral("https://www.afip.gob.ar/ws/documentacion/certificados.asp");
    QTRY_VERIFY(snackShows(panel.window(),
                           QStringLiteral("No se pudo abrir el navegador. Entrá a ") + address));
    QCOMPARE(launcher->urls, QList<QUrl>{QUrl(address)});
    platform::registry().reset<LinkLauncher>();
  }
};

QTEST_MAIN(TestFiscalConfigScreen)
#include "test_fiscal_config_screen.moc"
