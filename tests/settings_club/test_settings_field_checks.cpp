// The settings pages' fields on the real panel against the stand-in's demo club: what cannot
// be right is refused at its field, in words, and nothing is sent until it is mended.
#include "club_pages_test_support.h"
#include "screens/fiscal/fiscal_routes.h"
#include "screens/settings/fiscal_config_screen.h"
#include "screens/settings/payments_settings_screen.h"
#include "screens/settings/settings_routes.h"
#include "screens/settings/transfer_card.h"
#include "screens/settings/whatsapp_config_screen.h"
#include "support/demo_standin.h"
#include "support/find_child.h"
#include "support/opened_screen.h"
#include "support/test_waits.h"
#include "widgets/async_content.h"
#include "widgets/material_button.h"
#include "widgets/multi_line_field.h"
#include "widgets/text_field.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

const QString certificate = QStringLiteral(
    "-----BEGIN CERTIFICATE-----\nMIIBszCCAVmgAwIBAgIUQ2x1YkRlbW8=\n-----END CERTIFICATE-----");
const QString privateKey = QStringLiteral(
    "-----BEGIN PRIVATE KEY-----\nMIGHAgEAMBMGByqGSM49AgEGCCqGSM49\n-----END PRIVATE KEY-----");

// Types into a one-line or a pasted text field as a person does, replacing what it held.
void typeInto(QWidget *page, const QString &field, const QString &text) {
  if (auto *line = page->findChild<TextField *>(field)) {
    replaceText(line, text);
    return;
  }
  auto *pasted = page->findChild<MultiLineField *>(field);
  QVERIFY2(pasted, qPrintable(field));
  pasted->edit()->selectAll();
  QTest::keyClick(pasted->edit(), Qt::Key_Backspace);
  // A pasted block arrives whole; typing it would turn each line break into Enter.
  pasted->edit()->insertPlainText(text);
}

QString errorAt(QWidget *page, const QString &field) {
  if (auto *line = page->findChild<TextField *>(field)) {
    return line->errorText();
  }
  auto *pasted = page->findChild<MultiLineField *>(field);
  return pasted ? pasted->errorText() : QStringLiteral("(no field %1)").arg(field);
}

} // namespace

class TestSettingsFieldChecks : public QObject {
  Q_OBJECT

  DemoStandin standin_;

private slots:
  void init() { QVERIFY(standin_.start()); }
  void cleanup() { standin_.stop(); }

  void aFieldRefusesWhatCannotBeRightAndNothingIsSent_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("bad");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("good");
    // A field the save needs filled besides, and what it gets; none when empty.
    QTest::addColumn<QString>("besides");
    QTest::addColumn<QString>("besidesText");
    QTest::addColumn<QString>("save");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("key");

    const QString transfers = QStringLiteral("/api/clubs/club-demo/transfer-config");
    const QString policy = QStringLiteral("/api/clubs/club-demo/policy");
    const QString whatsapp = QStringLiteral("/api/clubs/club-demo/whatsapp-config");
    const QString fiscal = QStringLiteral("/api/clubs/club-demo/fiscal-config");
    const QString cbuProblem =
        QStringLiteral("El CBU o CVU tiene 22 números, sin letras, espacios ni guiones");
    const QString certProblem = QStringLiteral(
        "Esto no es un certificado en PEM: pegalo completo, desde \"-----BEGIN CERTIFICATE-----\" "
        "hasta \"-----END CERTIFICATE-----\"");
    const QString keyProblem = QStringLiteral(
        "Esto no es una clave privada en PEM sin contraseña: pegala completa, desde \"-----BEGIN "
        "PRIVATE KEY-----\" hasta \"-----END PRIVATE KEY-----\"");
    const auto transferRow = [&](const char *name, const QString &bad) {
      QTest::newRow(name) << routes::paymentsSettings() << "cbuTextField" << bad << cbuProblem
                          << "0170000000000000000001"
                          << ""
                          << ""
                          << "saveTransfersButton"
                          << "Datos de transferencia guardados" << transfers << "cbu";
    };
    transferRow("CBU with letters", QStringLiteral("12345abc"));
    transferRow("CBU too short", QStringLiteral("0170000000"));
    transferRow("CBU with dashes", QStringLiteral("0170-0000-0000-0000-0000-01"));
    const auto cutoffRow = [&](const char *name, const QString &bad) {
      QTest::newRow(name) << routes::paymentsSettings() << "cutoffTextField" << bad
                          << "Ingresá los minutos con números enteros, por ejemplo 240"
                          << "90"
                          << ""
                          << ""
                          << "savePolicyButton"
                          << "Políticas actualizadas" << policy << "cancellation_cutoff_minutes";
    };
    cutoffRow("minutes with letters", QStringLiteral("90 min"));
    cutoffRow("minutes left empty", QString());
    cutoffRow("negative minutes", QStringLiteral("-30"));
    QTest::newRow("number id with letters")
        << routes::whatsappSettings() << "phoneNumberIdTextField"
        << "10987abc6543"
        << "El phone_number_id tiene solo números: copialo tal cual de Meta"
        << "109876543210987"
        << ""
        << ""
        << "saveButton"
        << "Asistente de WhatsApp guardado" << whatsapp << "phone_number_id";
    const auto pemRow = [&](const char *name, bool certField, const QString &bad) {
      QTest::newRow(name) << routes::fiscalConfig()
                          << (certField ? "certificatePemField" : "privateKeyPemField") << bad
                          << (certField ? certProblem : keyProblem)
                          << (certField ? certificate : privateKey)
                          << (certField ? "privateKeyPemField" : "certificatePemField")
                          << (certField ? privateKey : certificate) << "saveButton"
                          << "Configuración guardada" << fiscal
                          << (certField ? "cert_pem" : "key_pem");
    };
    pemRow("certificate not in PEM", true, QStringLiteral("mi certificado de ARCA"));
    pemRow("certificate cut short", true,
           QStringLiteral("-----BEGIN CERTIFICATE-----\nMIIBszCCAVmgAwIBAgIUQ2x1YkRlbW8="));
    pemRow("a key where the certificate goes", true, privateKey);
    pemRow("key not in PEM", false, QStringLiteral("clave123"));
    pemRow("key with a password", false,
           QStringLiteral("-----BEGIN ENCRYPTED PRIVATE KEY-----\nMIGHAgEAMBMG\n"
                          "-----END ENCRYPTED PRIVATE KEY-----"));
  }
  void aFieldRefusesWhatCannotBeRightAndNothingIsSent() {
    QFETCH(QString, address);
    QFETCH(QString, field);
    QFETCH(QString, bad);
    QFETCH(QString, problem);
    QFETCH(QString, good);
    QFETCH(QString, besides);
    QFETCH(QString, besidesText);
    QFETCH(QString, save);
    QFETCH(QString, saved);
    QFETCH(QString, path);
    QFETCH(QString, key);
    OpenedScreen panel = startSignedIn(*standin_);
    QWidget *page = openLoaded(panel, address);
    QVERIFY(page);
    QVERIFY(standin_->clearRequests());
    if (!besides.isEmpty()) {
      typeInto(page, besides, besidesText);
    }
    typeInto(page, field, bad);
    MaterialButton *button = page->findChild<MaterialButton *>(save);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE(errorAt(page, field), problem);
    QVERIFY(!snackShows(panel.window(), saved));

    // Mended, the field takes it: the one write the page makes carries the mended value, so
    // the refused one never left.
    typeInto(page, field, good);
    QCOMPARE(errorAt(page, field), QString());
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(snackShows(panel.window(), saved));
    const QList<QJsonObject> writes = bodiesOf(*standin_, QStringLiteral("PUT"), path);
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes.first().value(key).toVariant().toString(), good);
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"), path), 0);
  }
};

QTEST_MAIN(TestSettingsFieldChecks)
#include "test_settings_field_checks.moc"
