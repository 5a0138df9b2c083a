/*
 * Maps the service's JSON about electronic invoicing to records: documents and pages of them, the
 * club's settings, further emitters, and invoicing measured against the monotributo cap. Each
 * fromJson() reads through the table that the type's fields() builds on first use and then shares.
 * Nothing is computed here: counters, totals, shares and flags are taken as the service sent them.
 * These records are only read, as none has a toJson().
 */
#include "models/fiscal_records.h"

const RecordFields<FiscalDocumentOut> &FiscalDocumentOut::fields() {
  using R = FiscalDocumentOut;
  // The status and voided_at are independent inputs to the header's tests. A document with status
  // "authorized" and a voided_at answers true to both isAuthorized() and isVoided(), so code that
  // must leave out voided ones has to ask both. Likewise "needs_receptor_id" counts for
  // needsReceptor() and for isError().
  static const RecordFields<R> table(
      "FiscalDocumentOut", {
                               field::required("id", &R::id),
                               field::byDefault("doc_kind", &R::docKind),
                               field::byDefault("status", &R::status),
                               field::byDefault("total_cents", &R::totalCents),
                               field::optional("numero_label", &R::numeroLabel),
                               field::optional("cae", &R::cae),
                               field::optional("cbte_fch", &R::cbteFch),
                               field::optional("last_error", &R::lastError),
                               field::optional("voided_at", &R::voidedAt),
                               field::optional("related_numero_label", &R::relatedNumeroLabel),
                               field::checkOptional<int>("cbte_tipo"),
                               field::checkOptional<QString>("error_class"),
                               field::checkOptional<QString>("related_document_id"),
                           });
  return table;
}

FiscalDocumentOut FiscalDocumentOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<FiscalDocumentListOut> &FiscalDocumentListOut::fields() {
  using R = FiscalDocumentListOut;
  // The counters cover all pages, so they need not match the items: a page of 20 documents may
  // come with a total of 135. The authorized sum is a qint64 because 32 bits would end at
  // 2147483647 cents, about 21.5 million in whole currency units.
  static const RecordFields<R> table(
      "FiscalDocumentListOut",
      {
          field::byDefault("items", &R::items),
          field::byDefault("total", &R::total),
          field::byDefault("error_count", &R::errorCount),
          field::byDefault("needs_receptor_count", &R::needsReceptorCount),
          field::byDefault("dead_letter_count", &R::deadLetterCount),
          field::byDefault("authorized_count", &R::authorizedCount),
          field::byDefault("authorized_total_cents", &R::authorizedTotalCents),
      });
  return table;
}

FiscalDocumentListOut FiscalDocumentListOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<ClubFiscalConfigOut> &ClubFiscalConfigOut::fields() {
  using R = ClubFiscalConfigOut;
  // Absent keys leave the cautious initial values: invoicing off, "pending_config", and the test
  // environment rather than "produccion". The payment methods stay a raw JSON object, so their
  // inner keys are looked up by whoever uses them, and an absent object remains distinct from one
  // whose entries are false.
  static const RecordFields<R> table(
      "ClubFiscalConfigOut",
      {
          field::checkRequired<QString>("club_id"),
          field::byDefault("enabled", &R::enabled),
          field::byDefault("fiscal_status", &R::fiscalStatus),
          field::optional("cuit", &R::cuit),
          field::optional("razon_social", &R::razonSocial),
          field::optional("domicilio_fiscal", &R::domicilioFiscal),
          field::byDefault("condicion_iva_emisor", &R::condicionIvaEmisor),
          field::optional("punto_venta", &R::puntoVenta),
          field::byDefault("ambiente", &R::ambiente),
          field::byDefault("email_delivery_enabled", &R::emailDeliveryEnabled),
          field::optional("invoice_payment_methods", &R::invoicePaymentMethods),
          field::optional("enabled_purposes", &R::enabledPurposes),
          field::optional("fiscal_start_date", &R::fiscalStartDate),
          field::optional("monotributo_tope_anual_cents", &R::monotributoTopeAnualCents),
          field::optional("facturacion_externa_12m_cents", &R::facturacionExterna12mCents),
          field::optional("last_error", &R::lastError),
          field::byDefault("has_certificate", &R::hasCertificate),
          field::checkOptional<int>("iva_default_pct"),
      });
  return table;
}

ClubFiscalConfigOut ClubFiscalConfigOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<FiscalEmitterOut> &FiscalEmitterOut::fields() {
  using R = FiscalEmitterOut;
  // Shares many keys with the club's settings, but an absent "enabled" leaves an emitter on,
  // whereas it leaves the club's invoicing off. A key added to both kinds of record has to be
  // added to both tables.
  static const RecordFields<R> table(
      "FiscalEmitterOut",
      {
          field::required("id", &R::id),
          field::byDefault("label", &R::label),
          field::optional("cuit", &R::cuit),
          field::optional("razon_social", &R::razonSocial),
          field::byDefault("condicion_iva_emisor", &R::condicionIvaEmisor),
          field::optional("punto_venta", &R::puntoVenta),
          field::byDefault("ambiente", &R::ambiente),
          field::byDefault("handles_tournament_days", &R::handlesTournamentDays),
          field::byDefault("enabled", &R::enabled),
          field::optional("monotributo_tope_anual_cents", &R::monotributoTopeAnualCents),
          field::optional("facturacion_externa_12m_cents", &R::facturacionExterna12mCents),
          field::byDefault("has_certificate", &R::hasCertificate),
      });
  return table;
}

FiscalEmitterOut FiscalEmitterOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<FiscalBillingStatus> &FiscalBillingStatus::fields() {
  using R = FiscalBillingStatus;
  // The share is a fraction despite its key: 8500000 cents against a cap of 10000000 is 0.85, so a
  // screen showing a percentage must multiply by 100. The cap and the share are separate
  // optionals, and each must be tested before use. Whether the emitter is near its cap is the
  // service's own flag, with no threshold applied here.
  static const RecordFields<R> table("FiscalBillingStatus",
                                     {
                                         field::optional("emitter_id", &R::emitterId),
                                         field::byDefault("label", &R::label),
                                         field::byDefault("total_12m_cents", &R::total12mCents),
                                         field::optional("cap_cents", &R::capCents),
                                         field::optional("percent_of_cap", &R::percentOfCap),
                                         field::byDefault("near_cap", &R::nearCap),
                                         field::checkOptional<QString>("cuit"),
                                     });
  return table;
}

FiscalBillingStatus FiscalBillingStatus::fromJson(const QJsonObject &json) {
  return fields().read(json);
}
