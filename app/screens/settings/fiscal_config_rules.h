#pragma once

#include "models/fiscal_records.h"
#include "screens/common/charge_purposes.h"

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <optional>

struct FiscalVerification;

// What the invoicing page holds of the club's settings, as chosen and typed, before "Guardar"
// sends it whole.
struct FiscalConfigDraft {
  QString condicionIva = QStringLiteral("monotributo");
  QString ambiente = QStringLiteral("homologacion");
  bool enabled = false;
  bool invoiceMercadoPago = true;
  bool invoiceCash = false;
  bool invoiceTransfer = true;
  bool emailDelivery = true;
  // Purpose codes in the order they were turned on; codes of no switch are kept.
  QStringList purposes;
  std::optional<QDate> startDate;
  QString cuit;
  QString razonSocial;
  QString domicilioFiscal;
  QString puntoVenta;
  QString topePesos;
  QString externaPesos;
  QString certPem;
  QString keyPem;

  FiscalConfigDraft();
};

// What the service reports of the settings besides the values: never the credentials.
struct FiscalConfigStatus {
  std::optional<QString> fiscalStatus;
  std::optional<QString> lastError;
  bool hasCertificate = false;
};

// A value of a drop-down and its words.
struct FiscalChoice {
  QString value;
  QString label;
};
const QList<FiscalChoice> &vatConditionChoices();
const QList<FiscalChoice> &environmentChoices();

inline const QString monotributo = QStringLiteral("monotributo");
inline const QString homologacion = QStringLiteral("homologacion");
inline const QString produccion = QStringLiteral("produccion");

// The switches of "Por tipo de cobro" are the kinds of charge of screens/common/charge_purposes.h.
// Every purpose but the classes', in the service's order: what a club invoices at first.
QStringList defaultFiscalPurposes();
bool isPurposeGroupOn(const QStringList &purposes, const PurposeGroup &group);
// On adds the group's missing codes at the end; off removes all of them.
void setPurposeGroup(QStringList &purposes, const PurposeGroup &group, bool on);

// A cap as typed in its money field, in cents; null when the field is empty. Only sent once
// capsProblem found nothing wrong.
QJsonValue capCentsOrNull(const QString &typed);
// Cents as the money field of a cap shows them ("1.500.000,99"); empty for none.
QString capFieldText(const std::optional<qint64> &cents);
// Why the caps typed may not be sent (one is not an amount, or passes the ceiling), or none.
std::optional<QString> capsProblem(const QString &tope, const QString &externa);
// Why a pasted certificate, or a pasted unencrypted private key, is not one in PEM, or none;
// nothing pasted is none.
std::optional<QString> certificatePemProblem(const QString &text);
std::optional<QString> privateKeyPemProblem(const QString &text);
// Exactly one of the certificate and the key pasted: neither can be stored alone.
bool isHalfOfCredentials(const QString &certPem, const QString &keyPem);

// Takes the stored settings into the page. The credentials the page holds are left alone.
void applyStoredConfig(FiscalConfigDraft &draft, FiscalConfigStatus &status,
                       const ClubFiscalConfigOut &stored);
// The body of the settings sent back whole; "enabled" only when the main switch moved.
QJsonObject fiscalConfigPayload(const FiscalConfigDraft &draft, std::optional<bool> enabled);

// "dd/MM/yyyy", or the words of invoicing everything new.
QString startDateText(const std::optional<QDate> &day);

// The tag of the invoicing status the service reports.
struct FiscalStatusLook {
  QString label;
  QRgb color = 0;
  // Green: the check mark; any other colour shows the information mark.
  bool connected = false;
};
FiscalStatusLook fiscalStatusLook(const QString &status);

// What the connection check and the test invoice tell the person.
QString verificationText(const FiscalVerification &verification);
QString testInvoiceText(const FiscalDocumentOut &document);

namespace fiscal_texts {
inline const QString saved = QStringLiteral("Configuración guardada");
inline const QString halfCredentials = QStringLiteral(
    "Para cargar las credenciales pegá el certificado Y la clave privada (los dos).");
} // namespace fiscal_texts
