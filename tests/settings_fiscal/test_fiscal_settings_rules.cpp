// What the invoicing settings, the emitters and the fiscal tools read, send and say, as plain
// values.
#include "repositories/clubs_repository.h"
#include "screens/fiscal/fiscal_export_rules.h"
#include "screens/settings/fiscal_config_rules.h"
#include "screens/settings/fiscal_emitter_rules.h"
#include "support/test_waits.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

QJsonObject object(const char *json) {
  return QJsonDocument::fromJson(QByteArray(json)).object();
}

const QString certificate = QStringLiteral("-----BEGIN CERTIFICATE-----\nMIIBcert\n-----END "
                                           "CERTIFICATE-----");
const QString privateKey =
    QStringLiteral("-----BEGIN PRIVATE KEY-----\nMIIEkey\n-----END PRIVATE KEY-----");

// A draft as staff leave it after a stored answer of the demo kind.
FiscalConfigDraft typedDraft() {
  FiscalConfigDraft draft;
  draft.cuit = QStringLiteral(" 20-30123456-7 ");
  draft.razonSocial = QStringLiteral("Club Sur");
  draft.puntoVenta = QStringLiteral(" 4 ");
  draft.topePesos = QStringLiteral("1.500.000");
  draft.externaPesos = QStringLiteral("abc");
  return draft;
}

} // namespace

Q_DECLARE_METATYPE(std::optional<qint64>)

class TestFiscalSettingsRules : public QObject {
  Q_OBJECT

private slots:
  // A cap is read as every amount of the panel, and one that cannot be read stops the save.
  void capsReadAsEveryAmount_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QJsonValue>("sent");
    QTest::addColumn<QString>("problem");
    const QJsonValue none(QJsonValue::Null);
    const QString unreadable = QStringLiteral("Ingresá un monto válido (ej: 1.500,50)");
    const QString ceiling = QStringLiteral("El monto máximo es $ 999.999.999,99");
    QTest::newRow("thousands points") << "1.500.000" << QJsonValue(qint64(150000000)) << "";
    QTest::newRow("centavos kept") << "1.500,50" << QJsonValue(qint64(150050)) << "";
    QTest::newRow("at the ceiling") << "999.999.999,99" << QJsonValue(qint64(99999999999)) << "";
    QTest::newRow("a peso past it") << "1.000.000.000" << none << ceiling;
    QTest::newRow("past 32 bits") << "2147483648" << none << ceiling;
    QTest::newRow("negative") << "-5" << none << unreadable;
    QTest::newRow("letters") << "abc" << none << unreadable;
    QTest::newRow("zero") << "0" << QJsonValue(qint64(0)) << "";
    QTest::newRow("empty") << "" << none << "";
  }
  void capsReadAsEveryAmount() {
    QFETCH(QString, typed);
    QFETCH(QJsonValue, sent);
    QFETCH(QString, problem);
    QCOMPARE(capCentsOrNull(typed), sent);
    QCOMPARE(capsProblem(typed, QString()).value_or(QString()), problem);
    QCOMPARE(capsProblem(QStringLiteral("1.000"), typed).value_or(QString()), problem);
  }

  void theBodyCarriesWhatTheConditionAllows_data() {
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("caps");
    QTest::newRow("monotributo") << "monotributo" << true;
    QTest::newRow("responsable inscripto") << "responsable_inscripto" << false;
    QTest::newRow("exento") << "exento" << false;
  }
  void theBodyCarriesWhatTheConditionAllows() {
    QFETCH(QString, condition);
    QFETCH(bool, caps);
    FiscalConfigDraft draft = typedDraft();
    draft.condicionIva = condition;
    const QJsonObject body = fiscalConfigPayload(draft, std::nullopt);
    QCOMPARE(body.value(QStringLiteral("condicion_iva_emisor")).toString(), condition);
    QCOMPARE(body.value(QStringLiteral("cuit")).toString(), QStringLiteral("20-30123456-7"));
    QCOMPARE(body.value(QStringLiteral("punto_venta")), QJsonValue(4));
    QVERIFY(!body.contains(QStringLiteral("domicilio_fiscal")));
    QCOMPARE(body.contains(QStringLiteral("monotributo_tope_anual_cents")), caps);
    QCOMPARE(body.contains(QStringLiteral("facturacion_externa_12m_cents")), caps);
    if (caps) {
      QCOMPARE(body.value(QStringLiteral("monotributo_tope_anual_cents")),
               QJsonValue(qint64(150000000)));
      QVERIFY(body.value(QStringLiteral("facturacion_externa_12m_cents")).isNull());
    }
    // No start date clears a stored one; "enabled" comes only from the main switch.
    QVERIFY(body.value(QStringLiteral("fiscal_start_date")).isNull());
    QVERIFY(body.contains(QStringLiteral("fiscal_start_date")));
    QVERIFY(!body.contains(QStringLiteral("enabled")));
    QCOMPARE(body.value(QStringLiteral("invoice_payment_methods")).toObject(),
             object(R"({"mercadopago":true,"cash":false,"transfer":true})"));
    QCOMPARE(body.value(QStringLiteral("email_delivery_enabled")), QJsonValue(true));
  }

  void credentialsGoBothOrNone_data() {
    QTest::addColumn<QString>("cert");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("half");
    QTest::newRow("both") << certificate << privateKey << true << false;
    QTest::newRow("the certificate alone") << certificate << QString() << false << true;
    QTest::newRow("the key alone") << QString() << privateKey << false << true;
    QTest::newRow("blank key") << certificate << QStringLiteral("  \n") << false << true;
    QTest::newRow("neither") << QString() << QString() << false << false;
  }
  void credentialsGoBothOrNone() {
    QFETCH(QString, cert);
    QFETCH(QString, key);
    QFETCH(bool, sent);
    QFETCH(bool, half);
    FiscalConfigDraft draft;
    draft.certPem = QStringLiteral("\n") + cert + QStringLiteral("\n");
    draft.keyPem = key;
    const QJsonObject body = fiscalConfigPayload(draft, true);
    QCOMPARE(body.contains(QStringLiteral("cert_pem")), sent);
    QCOMPARE(body.contains(QStringLiteral("key_pem")), sent);
    if (sent) {
      QCOMPARE(body.value(QStringLiteral("cert_pem")).toString(), certificate);
      QCOMPARE(body.value(QStringLiteral("key_pem")).toString(), privateKey);
    }
    QCOMPARE(isHalfOfCredentials(draft.certPem, draft.keyPem), half);
    QCOMPARE(body.value(QStringLiteral("enabled")), QJsonValue(true));
  }

  void purposesKeepTheirOrderAndUnknownCodes() {
    FiscalConfigDraft draft;
    draft.purposes = {QStringLiteral("future_code"), QStringLiteral("class_pack")};
    const PurposeGroup &classes = purposeGroups().at(4);
    QCOMPARE(classes.title, QStringLiteral("Clases"));
    QVERIFY(isPurposeGroupOn(draft.purposes, classes));
    setPurposeGroup(draft.purposes, classes, false);
    QCOMPARE(fiscalConfigPayload(draft, std::nullopt).value(QStringLiteral("enabled_purposes")),
             QJsonValue(QJsonArray{QStringLiteral("future_code")}));
    setPurposeGroup(draft.purposes, classes, true);
    QCOMPARE(
        fiscalConfigPayload(draft, std::nullopt).value(QStringLiteral("enabled_purposes")),
        QJsonValue(QJsonArray{QStringLiteral("future_code"), QStringLiteral("class_subscription"),
                              QStringLiteral("class_subscription_renewal"),
                              QStringLiteral("class_pack"), QStringLiteral("class_session")}));
    // At first everything but the classes is invoiced.
    QCOMPARE(FiscalConfigDraft().purposes.size(), 10);
    QVERIFY(!isPurposeGroupOn(FiscalConfigDraft().purposes, classes));
  }

  void theStoredSettingsFillThePage_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("cap");
    QTest::addColumn<QString>("pointOfSale");
    QTest::addColumn<bool>("cash");
    QTest::addColumn<QStringList>("purposes");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QString>("status");
    QTest::newRow("everything stored")
        << QByteArray(R"({"monotributo_tope_anual_cents":150000099,"punto_venta":7,
             "invoice_payment_methods":{"cash":true},"enabled_purposes":["class_pack"],
             "fiscal_start_date":"2024-03-05","fiscal_status":"active"})")
        << "1.500.000,99"
        << "7" << true << QStringList{QStringLiteral("class_pack")} << QDate(2024, 3, 5)
        << "active";
    QTest::newRow("nothing stored") << QByteArray("{}") << QString() << QString() << false
                                    << defaultFiscalPurposes() << QDate() << "pending_config";
    QTest::newRow("an empty list and a bad date")
        << QByteArray(R"({"enabled_purposes":[],"fiscal_start_date":"5 de marzo"})") << QString()
        << QString() << false << QStringList() << QDate() << "pending_config";
  }
  void theStoredSettingsFillThePage() {
    QFETCH(QByteArray, answer);
    QFETCH(QString, cap);
    QFETCH(QString, pointOfSale);
    QFETCH(bool, cash);
    QFETCH(QStringList, purposes);
    QFETCH(QDate, start);
    QFETCH(QString, status);
    FiscalConfigDraft draft;
    draft.certPem = certificate;
    draft.invoiceMercadoPago = false;
    FiscalConfigStatus shown;
    QJsonObject stored = QJsonDocument::fromJson(answer).object();
    stored.insert(QStringLiteral("club_id"), QStringLiteral("club-1"));
    applyStoredConfig(draft, shown, ClubFiscalConfigOut::fromJson(stored));
    QCOMPARE(draft.topePesos, cap);
    QCOMPARE(draft.puntoVenta, pointOfSale);
    QCOMPARE(draft.invoiceCash, cash);
    // A map read fills its absent keys with their defaults; without a map nothing moves.
    QCOMPARE(draft.invoiceMercadoPago, answer.contains("invoice_payment_methods"));
    QCOMPARE(draft.purposes, purposes);
    QCOMPARE(draft.startDate.value_or(QDate()), start);
    QCOMPARE(shown.fiscalStatus.value_or(QString()), status);
    // The credentials being pasted are never touched by a load.
    QCOMPARE(draft.certPem, certificate);
    // The stored cap goes back as it came, centavos included.
    if (!cap.isEmpty()) {
      QCOMPARE(fiscalConfigPayload(draft, std::nullopt)
                   .value(QStringLiteral("monotributo_tope_anual_cents")),
               QJsonValue(qint64(150000099)));
    }
  }

  void theStatusTagNamesTheState_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QRgb>("color");
    QTest::addColumn<bool>("connected");
    QTest::newRow("active") << "active"
                            << "Conectado" << QRgb(0xff16a34a) << true;
    QTest::newRow("pending") << "pending_config"
                             << "Sin configurar" << QRgb(0xfff59e0b) << false;
    QTest::newRow("delegation") << "waiting_delegation"
                                << "Esperando la delegación en ARCA" << QRgb(0xfff59e0b) << false;
    QTest::newRow("error") << "error"
                           << "Con errores" << QRgb(0xffdc2626) << false;
    QTest::newRow("another") << "suspended"
                             << "Estado: suspended" << QRgb(0xff4a6654) << false;
  }
  void theStatusTagNamesTheState() {
    QFETCH(QString, status);
    QFETCH(QString, label);
    QFETCH(QRgb, color);
    QFETCH(bool, connected);
    const FiscalStatusLook look = fiscalStatusLook(status);
    QCOMPARE(look.label, label);
    QCOMPARE(look.color, color);
    QCOMPARE(look.connected, connected);
  }

  void theChecksSayWhatHappened_data() {
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("text");
    QTest::newRow("ok") << true << QString() << "Conexión con ARCA verificada.";
    QTest::newRow("not ok") << false << QString() << "No se pudo conectar con ARCA.";
    QTest::newRow("the service's words") << false << "Certificado vencido"
                                         << "Certificado vencido";
  }
  void theChecksSayWhatHappened() {
    QFETCH(bool, ok);
    QFETCH(QString, detail);
    QFETCH(QString, text);
    QCOMPARE(verificationText(FiscalVerification{ok, detail}), text);
  }

  void theTestInvoiceSaysItsOutcome_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("text");
    QTest::newRow("authorized")
        << QByteArray(R"({"id":"d","status":"authorized","numero_label":"00001-00000007",
                         "cae":"75123"})")
        << "Comprobante de prueba emitido: 00001-00000007 (CAE 75123)";
    QTest::newRow("refused") << QByteArray(R"({"id":"d","status":"error","last_error":"CUIT"})")
                             << "Prueba en estado error: CUIT";
    QTest::newRow("no error yet") << QByteArray(R"({"id":"d","status":"queued"})")
                                  << "Prueba en estado queued: ";
  }
  void theTestInvoiceSaysItsOutcome() {
    QFETCH(QByteArray, document);
    QFETCH(QString, text);
    QCOMPARE(
        testInvoiceText(FiscalDocumentOut::fromJson(QJsonDocument::fromJson(document).object())),
        text);
  }

  void anEmitterIsSentWhole_data() {
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("enabledSwitch");
    QTest::addColumn<bool>("enabledSent");
    QTest::newRow("new, always enabled") << false << false << true;
    QTest::newRow("edited and disabled") << true << false << false;
    QTest::newRow("edited and enabled") << true << true << true;
  }
  void anEmitterIsSentWhole() {
    QFETCH(bool, edit);
    QFETCH(bool, enabledSwitch);
    QFETCH(bool, enabledSent);
    FiscalEmitterDraft draft;
    draft.label = QStringLiteral(" Juan - Torneos ");
    draft.puntoVenta = QStringLiteral("tres");
    draft.topePesos = QStringLiteral("2.000.000");
    draft.condicionIva = QStringLiteral("responsable_inscripto");
    draft.enabled = enabledSwitch;
    draft.certPem = certificate;
    const QJsonObject body = fiscalEmitterPayload(draft, edit);
    QCOMPARE(body.value(QStringLiteral("label")).toString(), QStringLiteral("Juan - Torneos"));
    QVERIFY(body.value(QStringLiteral("cuit")).isNull());
    QVERIFY(body.value(QStringLiteral("razon_social")).isNull());
    QVERIFY(body.value(QStringLiteral("punto_venta")).isNull());
    // The caps go whatever the condition.
    QCOMPARE(body.value(QStringLiteral("monotributo_tope_anual_cents")),
             QJsonValue(qint64(200000000)));
    QVERIFY(body.value(QStringLiteral("facturacion_externa_12m_cents")).isNull());
    QCOMPARE(body.value(QStringLiteral("enabled")), QJsonValue(enabledSent));
    QCOMPARE(body.value(QStringLiteral("handles_tournament_days")), QJsonValue(false));
    QVERIFY(!body.contains(QStringLiteral("cert_pem")) &&
            !body.contains(QStringLiteral("key_pem")));
  }

  void anEmitterRowSaysWhatApplies_data() {
    QTest::addColumn<QByteArray>("emitter");
    QTest::addColumn<QString>("subtitle");
    QTest::newRow("no cuit, tournaments, disabled")
        << QByteArray(R"({"id":"e","punto_venta":3,"handles_tournament_days":true,
                         "enabled":false})")
        << "PV 3 · Torneos + consumos · Deshabilitado";
    QTest::newRow("cuit and point of sale")
        << QByteArray(R"({"id":"e","cuit":"20301234567","punto_venta":2})")
        << "CUIT 20301234567 · PV 2";
    QTest::newRow("nothing") << QByteArray(R"({"id":"e","cuit":""})") << QString();
  }
  void anEmitterRowSaysWhatApplies() {
    QFETCH(QByteArray, emitter);
    QFETCH(QString, subtitle);
    QCOMPARE(fiscalEmitterSubtitle(
                 FiscalEmitterOut::fromJson(QJsonDocument::fromJson(emitter).object())),
             subtitle);
  }

  void anEditedEmitterStartsWithoutCredentials() {
    const FiscalEmitterOut stored = FiscalEmitterOut::fromJson(
        object(R"({"id":"e","label":"Ana","monotributo_tope_anual_cents":150000099,
                  "has_certificate":true,"enabled":false})"));
    const FiscalEmitterDraft draft = emitterDraftOf(stored);
    QCOMPARE(draft.label, QStringLiteral("Ana"));
    QCOMPARE(draft.topePesos, QStringLiteral("1.500.000,99"));
    QVERIFY(draft.certPem.isEmpty() && draft.keyPem.isEmpty());
    QVERIFY(!draft.enabled);
    QCOMPARE(missingEmitterLabelText(),
             QStringLiteral("Poné una etiqueta (ej. \"Juan - Torneos\")"));
  }

  void theExportIsNamedAfterItsMonth_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("period");
    QTest::newRow("March 2024") << 2024 << 3 << "202403";
    QTest::newRow("December") << 2025 << 12 << "202512";
  }
  void theExportIsNamedAfterItsMonth() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QString, period);
    QCOMPARE(exportPeriod(YearMonth{year, month}), period);
    QCOMPARE(exportFileName(period),
             QStringLiteral("libro-iva-") + period + QStringLiteral(".csv"));
  }

  void theBackfillTellsWhatWasQueued_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("text");
    QTest::newRow("some already invoiced")
        << QByteArray(R"({"enqueued":0,"skipped_existing":3})")
        << "No había cobros para facturar en ese rango (3 ya tenían comprobante).";
    QTest::newRow("nothing") << QByteArray(R"({"enqueued":0})")
                             << "No había cobros para facturar en ese rango.";
    QTest::newRow("twelve") << QByteArray(R"({"enqueued":12})")
                            << "Se encolaron 12 comprobantes: se emiten en unos minutos.";
    QTest::newRow("empty answer") << QByteArray("{}")
                                  << "No había cobros para facturar en ese rango.";
  }
  void theBackfillTellsWhatWasQueued() {
    QFETCH(QByteArray, answer);
    QFETCH(QString, text);
    QHash<QString, qint64> counts;
    const QJsonObject json = QJsonDocument::fromJson(answer).object();
    for (auto it = json.begin(); it != json.end(); ++it) {
      counts.insert(it.key(), it.value().toInteger());
    }
    QCOMPARE(backfillOutcomeText(counts), text);
    QVERIFY(backfillQuestionText(QDate(2024, 3, 1), QDate(2024, 3, 8))
                .startsWith(QStringLiteral("Se van a encolar los comprobantes de los cobros "
                                           "pagados entre el 2024-03-01 y el 2024-03-08 que")));
  }
};

QTEST_MAIN(TestFiscalSettingsRules)
#include "test_fiscal_settings_rules.moc"
