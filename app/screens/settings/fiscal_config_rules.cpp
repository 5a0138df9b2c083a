#include "screens/settings/fiscal_config_rules.h"

#include "core/format/money_format.h"
#include "core/format/money_input.h"
#include "core/format/number_input.h"
#include "core/theme/shared_shades.h"
#include "core/theme/theme_tokens.h"
#include "repositories/clubs_repository.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {

QString choiceText(const char *text) {
  return QString::fromUtf8(text);
}

std::optional<QString> filled(const QString &text) {
  const QString trimmed = text.trimmed();
  return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

} // namespace

FiscalConfigDraft::FiscalConfigDraft() : purposes(defaultFiscalPurposes()) {
}

const QList<FiscalChoice> &vatConditionChoices() {
  static const QList<FiscalChoice> choices{
      {monotributo, choiceText("Monotributo")},
      {QStringLiteral("responsable_inscripto"), choiceText("Responsable Inscripto")},
      {QStringLiteral("exento"), choiceText("IVA Exento (asociación civil)")}};
  return choices;
}

const QList<FiscalChoice> &environmentChoices() {
  static const QList<FiscalChoice> choices{{homologacion, choiceText("Homologación (pruebas)")},
                                           {produccion, choiceText("Producción")}};
  return choices;
}

QStringList defaultFiscalPurposes() {
  return {QStringLiteral("booking_deposit"),    QStringLiteral("booking_balance"),
          QStringLiteral("open_match_court"),   QStringLiteral("tournament_registration"),
          QStringLiteral("store_order"),        QStringLiteral("store_tab"),
          QStringLiteral("event_hall_deposit"), QStringLiteral("event_hall_balance"),
          QStringLiteral("credit_pack"),        QStringLiteral("membership")};
}

bool isPurposeGroupOn(const QStringList &purposes, const PurposeGroup &group) {
  for (const QString &code : group.codes) {
    if (purposes.contains(code)) {
      return true;
    }
  }
  return false;
}

void setPurposeGroup(QStringList &purposes, const PurposeGroup &group, bool on) {
  for (const QString &code : group.codes) {
    if (!on) {
      purposes.removeAll(code);
    } else if (!purposes.contains(code)) {
      purposes.append(code);
    }
  }
}

QJsonValue capCentsOrNull(const QString &typed) {
  const std::optional<qint64> cents = parseMoneyField(typed);
  return cents ? QJsonValue(*cents) : QJsonValue(QJsonValue::Null);
}

QString capFieldText(const std::optional<qint64> &cents) {
  return cents ? formatMoneyInput(*cents) : QString();
}

std::optional<QString> capsProblem(const QString &tope, const QString &externa) {
  for (const QString &typed : {tope, externa}) {
    if (const QString problem = moneyTextProblem(typed); !problem.isEmpty()) {
      return problem;
    }
  }
  return std::nullopt;
}

namespace {

// The text holds only whole PEM blocks of the given labels (a certificate may come with its
// chain), whitespace around them, each body of base64 characters.
bool isPemOf(const QString &text, const QStringList &labels) {
  static const QRegularExpression block(
      QStringLiteral("-----BEGIN ([A-Z0-9 ]+)-----([A-Za-z0-9+/=\\s]+)-----END \\1-----"));
  qsizetype at = 0;
  int blocks = 0;
  for (QRegularExpressionMatchIterator found = block.globalMatch(text); found.hasNext();) {
    const QRegularExpressionMatch match = found.next();
    if (!text.sliced(at, match.capturedStart() - at).trimmed().isEmpty() ||
        !labels.contains(match.captured(1))) {
      return false;
    }
    if (match.captured(2).trimmed().isEmpty()) {
      return false;
    }
    at = match.capturedEnd();
    ++blocks;
  }
  return blocks > 0 && text.sliced(at).trimmed().isEmpty();
}

} // namespace

// A certificate with its chain takes a few kilobytes and a key one or two: a larger text is
// something else pasted, and reading it through would freeze the window.
constexpr qsizetype certificateMaxChars = 64 * 1024;
constexpr qsizetype privateKeyMaxChars = 16 * 1024;

std::optional<QString> certificatePemProblem(const QString &text) {
  if (text.size() > certificateMaxChars) {
    return QStringLiteral("El certificado es demasiado largo (máx. 64 KB): pegá solo el bloque "
                          "\"-----BEGIN CERTIFICATE-----\"");
  }
  if (text.trimmed().isEmpty() || isPemOf(text, {QStringLiteral("CERTIFICATE")})) {
    return std::nullopt;
  }
  return QStringLiteral("Esto no es un certificado en PEM: pegalo completo, desde "
                        "\"-----BEGIN CERTIFICATE-----\" hasta \"-----END CERTIFICATE-----\"");
}

std::optional<QString> privateKeyPemProblem(const QString &text) {
  if (text.size() > privateKeyMaxChars) {
    return QStringLiteral("La clave privada es demasiado larga (máx. 16 KB): pegá solo el bloque "
                          "\"-----BEGIN PRIVATE KEY-----\"");
  }
  if (text.trimmed().isEmpty() ||
      isPemOf(text, {QStringLiteral("PRIVATE KEY"), QStringLiteral("RSA PRIVATE KEY"),
                     QStringLiteral("EC PRIVATE KEY")})) {
    return std::nullopt;
  }
  return QStringLiteral(
      "Esto no es una clave privada en PEM sin contraseña: pegala completa, "
      "desde \"-----BEGIN PRIVATE KEY-----\" hasta \"-----END PRIVATE KEY-----\"");
}

bool isHalfOfCredentials(const QString &certPem, const QString &keyPem) {
  return certPem.trimmed().isEmpty() != keyPem.trimmed().isEmpty();
}

void applyStoredConfig(FiscalConfigDraft &draft, FiscalConfigStatus &status,
                       const ClubFiscalConfigOut &stored) {
  draft.condicionIva = stored.condicionIvaEmisor;
  draft.ambiente = stored.ambiente;
  draft.enabled = stored.enabled;
  draft.cuit = stored.cuit.value_or(QString());
  draft.razonSocial = stored.razonSocial.value_or(QString());
  draft.domicilioFiscal = stored.domicilioFiscal.value_or(QString());
  draft.puntoVenta = stored.puntoVenta ? QString::number(*stored.puntoVenta) : QString();
  draft.topePesos = capFieldText(stored.monotributoTopeAnualCents);
  draft.externaPesos = capFieldText(stored.facturacionExterna12mCents);
  draft.emailDelivery = stored.emailDeliveryEnabled;
  // Without the map the switches keep what they show.
  if (const std::optional<QJsonObject> &methods = stored.invoicePaymentMethods) {
    draft.invoiceMercadoPago = methods->value(QStringLiteral("mercadopago")).toBool(true);
    draft.invoiceCash = methods->value(QStringLiteral("cash")).toBool(false);
    draft.invoiceTransfer = methods->value(QStringLiteral("transfer")).toBool(true);
  }
  draft.purposes = QStringList();
  for (const QString &code : stored.enabledPurposes.value_or(defaultFiscalPurposes())) {
    if (!draft.purposes.contains(code)) {
      draft.purposes.append(code);
    }
  }
  draft.startDate.reset();
  if (stored.fiscalStartDate) {
    const QDate day = QDate::fromString(stored.fiscalStartDate->left(10), Qt::ISODate);
    if (day.isValid()) {
      draft.startDate = day;
    }
  }
  status.fiscalStatus = stored.fiscalStatus;
  status.lastError = stored.lastError;
  status.hasCertificate = stored.hasCertificate;
}

QJsonObject fiscalConfigPayload(const FiscalConfigDraft &draft, std::optional<bool> enabled) {
  QJsonObject body{{QStringLiteral("condicion_iva_emisor"), draft.condicionIva},
                   {QStringLiteral("ambiente"), draft.ambiente}};
  const auto insertFilled = [&body](const char *key, const QString &text) {
    if (const std::optional<QString> value = filled(text)) {
      body.insert(QLatin1StringView(key), *value);
    }
  };
  insertFilled("cuit", draft.cuit);
  insertFilled("razon_social", draft.razonSocial);
  insertFilled("domicilio_fiscal", draft.domicilioFiscal);
  if (const std::optional<int> pointOfSale = parseWholeNumber(draft.puntoVenta)) {
    body.insert(QStringLiteral("punto_venta"), *pointOfSale);
  }
  if (draft.condicionIva == monotributo) {
    body.insert(QStringLiteral("monotributo_tope_anual_cents"), capCentsOrNull(draft.topePesos));
    body.insert(QStringLiteral("facturacion_externa_12m_cents"),
                capCentsOrNull(draft.externaPesos));
  }
  body.insert(QStringLiteral("invoice_payment_methods"),
              QJsonObject{{QStringLiteral("mercadopago"), draft.invoiceMercadoPago},
                          {QStringLiteral("cash"), draft.invoiceCash},
                          {QStringLiteral("transfer"), draft.invoiceTransfer}});
  body.insert(QStringLiteral("enabled_purposes"), QJsonArray::fromStringList(draft.purposes));
  body.insert(QStringLiteral("fiscal_start_date"),
              draft.startDate ? QJsonValue(draft.startDate->toString(Qt::ISODate))
                              : QJsonValue(QJsonValue::Null));
  body.insert(QStringLiteral("email_delivery_enabled"), draft.emailDelivery);
  const QString cert = draft.certPem.trimmed();
  const QString key = draft.keyPem.trimmed();
  if (!cert.isEmpty() && !key.isEmpty()) {
    body.insert(QStringLiteral("cert_pem"), cert);
    body.insert(QStringLiteral("key_pem"), key);
  }
  if (enabled) {
    body.insert(QStringLiteral("enabled"), *enabled);
  }
  return body;
}

QString startDateText(const std::optional<QDate> &day) {
  return day ? day->toString(QStringLiteral("dd/MM/yyyy"))
             : QStringLiteral("Sin corte: se factura todo cobro nuevo");
}

FiscalStatusLook fiscalStatusLook(const QString &status) {
  if (status == u"active") {
    return {QStringLiteral("Conectado"), theme::shades::live, true};
  }
  if (status == u"pending_config") {
    return {QStringLiteral("Sin configurar"), theme::shades::amber, false};
  }
  if (status == u"waiting_delegation") {
    return {QStringLiteral("Esperando la delegación en ARCA"), theme::shades::amber, false};
  }
  if (status == u"error") {
    return {QStringLiteral("Con errores"), theme::colors::error, false};
  }
  return {QStringLiteral("Estado: ") + status, theme::colors::secondaryText, false};
}

QString verificationText(const FiscalVerification &verification) {
  if (!verification.detail.isEmpty()) {
    return verification.detail;
  }
  return verification.ok ? QStringLiteral("Conexión con ARCA verificada.")
                         : QStringLiteral("No se pudo conectar con ARCA.");
}

QString testInvoiceText(const FiscalDocumentOut &document) {
  if (document.status == u"authorized") {
    return QStringLiteral("Comprobante de prueba emitido: ") +
           document.numeroLabel.value_or(QString()) + QStringLiteral(" (CAE ") +
           document.cae.value_or(QString()) + u')';
  }
  return QStringLiteral("Prueba en estado ") + document.status + QStringLiteral(": ") +
         document.lastError.value_or(QString());
}
