#pragma once

#include "models/fiscal_records.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// What the emitter form holds, filled once from the emitter it edits or from a new one's
// defaults. The credentials always start empty: the service never sends them back.
struct FiscalEmitterDraft {
  QString label;
  QString cuit;
  QString razonSocial;
  QString puntoVenta;
  QString topePesos;
  QString externaPesos;
  QString certPem;
  QString keyPem;
  QString condicionIva = QStringLiteral("monotributo");
  QString ambiente = QStringLiteral("homologacion");
  bool handlesTournamentDays = false;
  bool enabled = true;
};
FiscalEmitterDraft emitterDraftOf(const std::optional<FiscalEmitterOut> &emitter);

// The body of a saved emitter. A new one is always sent enabled; both cap amounts go whatever
// the VAT condition; the credentials only when both were pasted.
QJsonObject fiscalEmitterPayload(const FiscalEmitterDraft &draft, bool isEdit);

// The row's line under the emitter's label: what applies of its CUIT, point of sale, rule and
// state, joined by " · ".
QString fiscalEmitterSubtitle(const FiscalEmitterOut &emitter);

// The example label of the form's placeholder and of its refusal of an empty label.
inline const QString exampleEmitterLabel = QStringLiteral("Juan - Torneos");
QString missingEmitterLabelText();
