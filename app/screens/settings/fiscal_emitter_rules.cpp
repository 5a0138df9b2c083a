/*
 * Converts an emitter between its stored record, the texts a form edits and the JSON body a save
 * sends, and composes the short texts shown about it. Optional values become empty strings on the
 * way into the draft and JSON nulls on the way back, so an untouched blank field stays unset. The
 * functions keep no state.
 */
#include "screens/settings/fiscal_emitter_rules.h"

#include "core/format/number_input.h"
#include "screens/settings/fiscal_config_rules.h"

#include <QStringList>

namespace {

// "  abc " gives "abc", while "" and "   " both give null, so a field of blanks counts as not
// filled in.
QJsonValue trimmedOrNull(const QString &text) {
  const QString trimmed = text.trimmed();
  return trimmed.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(trimmed);
}

} // namespace

// Without an emitter the struct's defaults are the answer. With one, every field is copied except
// the two credentials, which stay empty.
FiscalEmitterDraft emitterDraftOf(const std::optional<FiscalEmitterOut> &emitter) {
  FiscalEmitterDraft draft;
  if (!emitter) {
    return draft;
  }
  draft.label = emitter->label;
  draft.cuit = emitter->cuit.value_or(QString());
  draft.razonSocial = emitter->razonSocial.value_or(QString());
  // A point of sale of 3 becomes "3" and a missing one becomes empty text, not "0".
  draft.puntoVenta = emitter->puntoVenta ? QString::number(*emitter->puntoVenta) : QString();
  draft.topePesos = capFieldText(emitter->monotributoTopeAnualCents);
  draft.externaPesos = capFieldText(emitter->facturacionExterna12mCents);
  draft.condicionIva = emitter->condicionIvaEmisor;
  draft.ambiente = emitter->ambiente;
  draft.handlesTournamentDays = emitter->handlesTournamentDays;
  draft.enabled = emitter->enabled;
  return draft;
}

QJsonObject fiscalEmitterPayload(const FiscalEmitterDraft &draft, bool isEdit) {
  // Text that yields no whole number, such as an empty field, is sent as an explicit null below.
  const std::optional<int> pointOfSale = parseWholeNumber(draft.puntoVenta);
  QJsonObject body{
      {QStringLiteral("label"), draft.label.trimmed()},
      {QStringLiteral("cuit"), trimmedOrNull(draft.cuit)},
      {QStringLiteral("razon_social"), trimmedOrNull(draft.razonSocial)},
      {QStringLiteral("condicion_iva_emisor"), draft.condicionIva},
      {QStringLiteral("punto_venta"),
       pointOfSale ? QJsonValue(*pointOfSale) : QJsonValue(QJsonValue::Null)},
      {QStringLiteral("ambiente"), draft.ambiente},
      {QStringLiteral("handles_tournament_days"), draft.handlesTournamentDays},
      {QStringLiteral("enabled"), isEdit ? draft.enabled : true},
      {QStringLiteral("monotributo_tope_anual_cents"), capCentsOrNull(draft.topePesos)},
      {QStringLiteral("facturacion_externa_12m_cents"), capCentsOrNull(draft.externaPesos)}};
  const QString cert = draft.certPem.trimmed();
  const QString key = draft.keyPem.trimmed();
  // Unlike the other blank fields, missing credentials are left out of the body altogether instead
  // of being sent as null. Blanks alone count as missing.
  if (!cert.isEmpty() && !key.isEmpty()) {
    body.insert(QStringLiteral("cert_pem"), cert);
    body.insert(QStringLiteral("key_pem"), key);
  }
  return body;
}

// With no CUIT, point of sale 3, the tournament rule on and the emitter disabled, this gives "PV 3
// · Torneos + consumos · Deshabilitado". An enabled emitter with none of these gives an empty
// string, which the row uses to hide its line.
QString fiscalEmitterSubtitle(const FiscalEmitterOut &emitter) {
  QStringList parts;
  if (emitter.cuit && !emitter.cuit->isEmpty()) {
    parts.append(QStringLiteral("CUIT ") + *emitter.cuit);
  }
  if (emitter.puntoVenta) {
    parts.append(QStringLiteral("PV ") + QString::number(*emitter.puntoVenta));
  }
  if (emitter.handlesTournamentDays) {
    parts.append(QStringLiteral("Torneos + consumos"));
  }
  if (!emitter.enabled) {
    parts.append(QStringLiteral("Deshabilitado"));
  }
  return parts.join(QStringLiteral(" · "));
}

QString missingEmitterLabelText() {
  return QStringLiteral("Poné una etiqueta (ej. \"") + exampleEmitterLabel + QStringLiteral("\")");
}
