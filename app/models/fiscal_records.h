#pragma once

#include "core/json/record_fields.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Electronic invoicing with ARCA, as the service reports it. ARCA's terms keep the service's
// spelling (CUIT, razón social, punto de venta, CAE, monotributo). Dates stay the texts the
// service sent; the screens decide how to show them.

// An invoice ("factura"), a credit note that voids one ("nota_credito") or a debit note that
// reverts a credit note ("nota_debito").
struct FiscalDocumentOut {
  QString id;
  QString docKind = QStringLiteral("factura");
  // "pending" / "queued" while issued, "authorized", "needs_receptor_id", "error",
  // "dead_letter", "voided".
  QString status = QStringLiteral("pending");
  qint64 totalCents = 0;
  std::optional<QString> numeroLabel;
  std::optional<QString> cae;
  std::optional<QString> cbteFch;
  std::optional<QString> lastError;
  std::optional<QString> voidedAt;
  std::optional<QString> relatedNumeroLabel;

  bool isAuthorized() const { return status == u"authorized"; }
  bool needsReceptor() const { return status == u"needs_receptor_id"; }
  bool isError() const {
    return status == u"error" || status == u"needs_receptor_id" || status == u"dead_letter";
  }
  bool isVoided() const { return voidedAt.has_value() || status == u"voided"; }
  bool isCreditNote() const { return docKind == u"nota_credito"; }
  bool isDebitNote() const { return docKind == u"nota_debito"; }

  static const RecordFields<FiscalDocumentOut> &fields();
  static FiscalDocumentOut fromJson(const QJsonObject &json);

  friend bool operator==(const FiscalDocumentOut &, const FiscalDocumentOut &) = default;
};

// One page of documents with the service's counters over every page.
struct FiscalDocumentListOut {
  QList<FiscalDocumentOut> items;
  int total = 0;
  int errorCount = 0;
  int needsReceptorCount = 0;
  int deadLetterCount = 0;
  int authorizedCount = 0;
  qint64 authorizedTotalCents = 0;

  static const RecordFields<FiscalDocumentListOut> &fields();
  static FiscalDocumentListOut fromJson(const QJsonObject &json);

  friend bool operator==(const FiscalDocumentListOut &, const FiscalDocumentListOut &) = default;
};

// The club's invoicing settings. The certificate and key never come back: only whether the
// service holds them.
struct ClubFiscalConfigOut {
  bool enabled = false;
  // "active", "pending_config", "waiting_delegation" or "error".
  QString fiscalStatus = QStringLiteral("pending_config");
  std::optional<QString> cuit;
  std::optional<QString> razonSocial;
  std::optional<QString> domicilioFiscal;
  // "monotributo", "responsable_inscripto" or "exento".
  QString condicionIvaEmisor = QStringLiteral("monotributo");
  std::optional<int> puntoVenta;
  // "homologacion" (ARCA's test environment) or "produccion".
  QString ambiente = QStringLiteral("homologacion");
  bool emailDeliveryEnabled = true;
  // Booleans under "mercadopago", "cash" and "transfer".
  std::optional<QJsonObject> invoicePaymentMethods;
  std::optional<QStringList> enabledPurposes;
  std::optional<QString> fiscalStartDate;
  std::optional<qint64> monotributoTopeAnualCents;
  std::optional<qint64> facturacionExterna12mCents;
  std::optional<QString> lastError;
  bool hasCertificate = false;

  static const RecordFields<ClubFiscalConfigOut> &fields();
  static ClubFiscalConfigOut fromJson(const QJsonObject &json);

  friend bool operator==(const ClubFiscalConfigOut &, const ClubFiscalConfigOut &) = default;
};

// Another taxpayer or point of sale among whom the club splits its invoicing.
struct FiscalEmitterOut {
  QString id;
  QString label = QStringLiteral("Emisor");
  std::optional<QString> cuit;
  std::optional<QString> razonSocial;
  QString condicionIvaEmisor = QStringLiteral("monotributo");
  std::optional<int> puntoVenta;
  QString ambiente = QStringLiteral("homologacion");
  bool handlesTournamentDays = false;
  bool enabled = true;
  std::optional<qint64> monotributoTopeAnualCents;
  std::optional<qint64> facturacionExterna12mCents;
  bool hasCertificate = false;

  static const RecordFields<FiscalEmitterOut> &fields();
  static FiscalEmitterOut fromJson(const QJsonObject &json);

  friend bool operator==(const FiscalEmitterOut &, const FiscalEmitterOut &) = default;
};

// One emitter's invoicing of the last twelve months against its monotributo cap.
struct FiscalBillingStatus {
  // None is the club's main emitter.
  std::optional<QString> emitterId;
  QString label = QStringLiteral("Emisor");
  qint64 total12mCents = 0;
  std::optional<qint64> capCents;
  // The share of the cap used: 1.0 is the cap itself.
  std::optional<double> percentOfCap;
  bool nearCap = false;

  static const RecordFields<FiscalBillingStatus> &fields();
  static FiscalBillingStatus fromJson(const QJsonObject &json);

  friend bool operator==(const FiscalBillingStatus &, const FiscalBillingStatus &) = default;
};
