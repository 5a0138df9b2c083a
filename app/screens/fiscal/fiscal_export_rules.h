#pragma once

#include "screens/fiscal/fiscal_document_rules.h"

#include <QDate>
#include <QHash>
#include <QString>

// The month of the accountant's VAT sales book as the service names it: "202403".
QString exportPeriod(const YearMonth &month);
// The file name the save dialog proposes for it: "libro-iva-202403.csv".
QString exportFileName(const QString &period);

// A day of the invoicing of past payments, as sent: "2024-03-01".
QString backfillDay(const QDate &day);
// The question before past payments of the span are invoiced.
QString backfillQuestionText(const QDate &first, const QDate &last);
// What the service's counts of the invoicing of past payments tell the person.
QString backfillOutcomeText(const QHash<QString, qint64> &counts);

namespace fiscal_export_texts {
inline const QString needsMonth =
    QStringLiteral("Elegí un mes para exportar (el reporte es por período).");
inline const QString nothingInPeriod = QStringLiteral("No hay comprobantes en ese período.");
inline const QString saved = QStringLiteral("CSV guardado: mandáselo a tu contador.");
inline const QString failedPrefix = QStringLiteral("No se pudo exportar: ");
inline const QString dialogTitle = QStringLiteral("Guardar CSV para el contador");
} // namespace fiscal_export_texts
