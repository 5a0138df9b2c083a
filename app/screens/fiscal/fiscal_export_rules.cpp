/*
 * Turns months, days and counts into the strings that the export and the invoicing of past
 * payments send or show. The functions keep no state and depend only on their arguments.
 */
#include "screens/fiscal/fiscal_export_rules.h"

// Both parts are padded with zeros to a fixed width; without it March 2024 would come out as
// "20243" instead of "202403".
QString exportPeriod(const YearMonth &month) {
  return QStringLiteral("%1%2")
      .arg(month.year, 4, 10, QLatin1Char('0'))
      .arg(month.month, 2, 10, QLatin1Char('0'));
}

QString exportFileName(const QString &period) {
  return QStringLiteral("libro-iva-") + period + QStringLiteral(".csv");
}

QString backfillDay(const QDate &day) {
  return day.toString(QStringLiteral("yyyy-MM-dd"));
}

QString backfillQuestionText(const QDate &first, const QDate &last) {
  return QStringLiteral("Se van a encolar los comprobantes de los cobros pagados entre el ") +
         backfillDay(first) + QStringLiteral(" y el ") + backfillDay(last) +
         QStringLiteral(" que todavía no tienen factura y coinciden con tu configuración actual "
                        "(tipos de cobro y medios de pago habilitados).\n\nLos comprobantes salen "
                        "con la fecha de HOY (ARCA no permite fecharlos para atrás) y consumen "
                        "tope de monotributo.");
}

// A count absent from the answer is read as zero. Queued documents take precedence: 3 queued and 4
// skipped mentions only the 3, while 0 queued and 4 skipped says that there was nothing to invoice
// and adds "(4 ya tenían comprobante)".
QString backfillOutcomeText(const QHash<QString, qint64> &counts) {
  const qint64 enqueued = counts.value(QStringLiteral("enqueued"), 0);
  const qint64 skipped = counts.value(QStringLiteral("skipped_existing"), 0);
  if (enqueued != 0) {
    return QStringLiteral("Se encolaron ") + QString::number(enqueued) +
           QStringLiteral(" comprobantes: se emiten en unos minutos.");
  }
  QString text = QStringLiteral("No había cobros para facturar en ese rango");
  if (skipped > 0) {
    text +=
        QStringLiteral(" (") + QString::number(skipped) + QStringLiteral(" ya tenían comprobante)");
  }
  return text + u'.';
}
