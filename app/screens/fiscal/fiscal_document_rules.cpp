/*
 * Turns a fiscal document and the answer of its list into what the page shows and sends: status
 * parameters, day ranges, labels, colours, offered actions and file names. It also reads a typed
 * void amount back into cents. The functions keep no state between calls and need no order, and
 * the texts for a heading or a detail line are put together from the smaller ones for kind, number
 * and date. A value they don't recognise mostly falls back to a neutral text instead of failing.
 */
#include "screens/fiscal/fiscal_document_rules.h"

#include "core/format/money_format.h"
#include "core/json/iso_time.h"
#include "screens/fiscal/fiscal_style.h"

#include <QRegularExpression>

#include <array>

namespace {

// Indexed from zero, so month 2 is read at position 1; the caller checks the range first, as at()
// throws outside it.
const std::array<const char *, 12> monthNames{"Enero",      "Febrero", "Marzo",     "Abril",
                                              "Mayo",       "Junio",   "Julio",     "Agosto",
                                              "Septiembre", "Octubre", "Noviembre", "Diciembre"};

// Tries the eight-digit form first, then an ISO date, then a date-time. Eight digits that are no
// real day, such as "20240230", give nothing at once and are not tried as the other forms.
std::optional<QDate> issueDay(const QString &text) {
  static const QRegularExpression compact(QStringLiteral("^\\d{8}$"));
  if (compact.match(text).hasMatch()) {
    const QDate day = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
  }
  if (const std::optional<QDate> day = parseIsoDate(text)) {
    return day;
  }
  // A date-time keeps the day it was written with, whatever its zone.
  if (const std::optional<QDateTime> when = parseIsoDateTime(text, TimeZoneRule::Local)) {
    return when->date();
  }
  return std::nullopt;
}

} // namespace

// The problems view sends three statuses in one comma-separated value. They have to stay in step
// with the three counts problemsOf() adds, or the chip would announce a different number than its
// list holds.
std::optional<QString> statusParam(DocumentFilter filter) {
  switch (filter) {
  case DocumentFilter::todos:
    return std::nullopt;
  case DocumentFilter::authorized:
    return QStringLiteral("authorized");
  case DocumentFilter::problemas:
    return QStringLiteral("error,needs_receptor_id,dead_letter");
  }
  return std::nullopt;
}

QString filterLabel(DocumentFilter filter, int problems) {
  switch (filter) {
  case DocumentFilter::todos:
    return QStringLiteral("Todos");
  case DocumentFilter::authorized:
    return QStringLiteral("Autorizados");
  case DocumentFilter::problemas:
    return problems >= 1 ? QStringLiteral("Con problemas (") + QString::number(problems) + u')'
                         : QStringLiteral("Con problemas");
  }
  return QString();
}

int problemsOf(const FiscalDocumentListOut &answer) {
  return answer.errorCount + answer.needsReceptorCount + answer.deadLetterCount;
}

// Counts months from year 0, so a shift can cross any number of years: January 2024 less one is
// 24287, which gives year 2023 and remainder 11, so December. C++ division rounds towards zero,
// hence the -11 for a negative index: -1 becomes year -1, month 12, and the month stays within 1
// to 12.
YearMonth YearMonth::shifted(int months) const {
  const int index = year * 12 + (month - 1) + months;
  const int newYear = index >= 0 ? index / 12 : (index - 11) / 12;
  return {newYear, index - newYear * 12 + 1};
}

std::optional<DayRange> dateRange(const std::optional<YearMonth> &month) {
  if (!month) {
    return std::nullopt;
  }
  const QDate first(month->year, month->month, 1);
  // The last day is the day before the next month begins, so its length and leap years need no
  // table: for February 2024, 1 March less one day is the 29th.
  return DayRange{toIsoDateString(first), toIsoDateString(first.addMonths(1).addDays(-1))};
}

QString monthLabel(const std::optional<YearMonth> &month) {
  if (!month || month->month < 1 || month->month > 12) {
    return QStringLiteral("Todo el historial");
  }
  return QString::fromUtf8(monthNames.at(month->month - 1)) + u' ' + QString::number(month->year);
}

// The voided check comes before the status text, so a document that is voided reads "Anulada" even
// while its status is still "authorized".
DocumentStatus documentStatus(const FiscalDocumentOut &document) {
  const QString &status = document.status;
  if (document.isVoided()) {
    return {QStringLiteral("Anulada"), fiscal_style::attention};
  }
  if (status == u"authorized") {
    return {QStringLiteral("Autorizado"), fiscal_style::authorized};
  }
  if (status == u"error") {
    return {QStringLiteral("Error"), fiscal_style::failed};
  }
  if (status == u"needs_receptor_id") {
    return {QStringLiteral("Falta dato del receptor"), fiscal_style::attention};
  }
  if (status == u"dead_letter") {
    return {QStringLiteral("Sin emitir"), fiscal_style::failed};
  }
  if (status == u"pending" || status == u"queued") {
    return {QStringLiteral("En emisión"), fiscal_style::issuing};
  }
  // A status not known here is shown as it came, so that a new one is visible on the row instead
  // of passing for another.
  return {QStringLiteral("Estado: ") + status, fiscal_style::issuing};
}

// Any kind other than the two notes counts as an invoice.
QString kindLabel(const FiscalDocumentOut &document) {
  if (document.docKind == u"nota_credito") {
    return QStringLiteral("NC");
  }
  if (document.docKind == u"nota_debito") {
    return QStringLiteral("ND");
  }
  return QStringLiteral("Factura");
}

QString documentHeading(const FiscalDocumentOut &document) {
  return kindLabel(document) + u' ' + document.numeroLabel.value_or(QStringLiteral("—"));
}

QString fechaText(const std::optional<QString> &cbteFch) {
  if (!cbteFch) {
    return QString();
  }
  const std::optional<QDate> day = issueDay(*cbteFch);
  return day ? day->toString(QStringLiteral("dd/MM/yyyy")) : *cbteFch;
}

QString documentDetail(const FiscalDocumentOut &document) {
  // The sign is turned only for display: a credit note stored as 150000 cents is formatted from
  // -150000.
  QString line = formatArs(document.isCreditNote() ? -document.totalCents : document.totalCents);
  if (const QString date = fechaText(document.cbteFch); !date.isEmpty()) {
    line += QStringLiteral("  ·  ") + date;
  }
  if (document.cae) {
    line += QStringLiteral("  ·  CAE ") + *document.cae;
  }
  return line;
}

std::optional<QString> relatedLine(const FiscalDocumentOut &document) {
  if (!document.relatedNumeroLabel) {
    return std::nullopt;
  }
  return (document.isDebitNote() ? QStringLiteral("Revierte la NC ")
                                 : QStringLiteral("Por la factura ")) +
         *document.relatedNumeroLabel;
}

// An authorized credit note gets pdf, share and revert; an authorized invoice that is not voided
// gets pdf, share and void. Missing buyer data is tested before the error, so such a document
// offers to load the data and not a plain retry.
QList<DocumentAction> actionsOf(const FiscalDocumentOut &document) {
  QList<DocumentAction> actions;
  if (document.isAuthorized()) {
    actions << DocumentAction::pdf << DocumentAction::share;
    if (!document.isCreditNote() && !document.isDebitNote() && !document.isVoided()) {
      actions << DocumentAction::voidInvoice;
    }
    if (document.isCreditNote()) {
      actions << DocumentAction::revertCreditNote;
    }
  }
  if (document.needsReceptor()) {
    actions << DocumentAction::loadReceptor;
  } else if (document.isError()) {
    actions << DocumentAction::retry;
  }
  return actions;
}

QString actionLabel(DocumentAction action) {
  switch (action) {
  case DocumentAction::pdf:
    return QStringLiteral("PDF");
  case DocumentAction::share:
    return QStringLiteral("Compartir");
  case DocumentAction::voidInvoice:
    return QStringLiteral("Anular");
  case DocumentAction::revertCreditNote:
    return QStringLiteral("Revertir NC");
  case DocumentAction::loadReceptor:
    return QStringLiteral("Cargar CUIT/DNI");
  case DocumentAction::retry:
    return QStringLiteral("Reintentar");
  }
  return QString();
}

QString actionIconName(DocumentAction action) {
  switch (action) {
  case DocumentAction::pdf:
    return QStringLiteral("download");
  case DocumentAction::share:
    return QStringLiteral("share");
  case DocumentAction::voidInvoice:
    return QStringLiteral("cancel");
  case DocumentAction::revertCreditNote:
    return QStringLiteral("undo");
  case DocumentAction::loadReceptor:
    return QStringLiteral("badge");
  case DocumentAction::retry:
    return QStringLiteral("refresh");
  }
  return QString();
}

// 150005 gives "1500.05", the centavos padded to two digits. For -50 the whole part is 0 and has
// lost its sign, so the minus is put back by hand: "-0.50".
QString voidPrefill(qint64 totalCents) {
  const qint64 pesos = totalCents / 100;
  const qint64 cents = totalCents % 100;
  const QString whole = QString::number(pesos);
  if (cents == 0) {
    return whole;
  }
  return (totalCents < 0 && pesos == 0 ? QStringLiteral("-") : QString()) + whole + u'.' +
         QStringLiteral("%1").arg(qAbs(cents), 2, 10, QLatin1Char('0'));
}

// Both limits are inclusive, so 1 and the total itself pass; with a total of zero no amount does.
std::optional<qint64> voidAmountCents(const QString &text, qint64 totalCents) {
  const std::optional<qint64> cents = parsePriceCents(text.trimmed());
  if (!cents || *cents < 1 || *cents > totalCents) {
    return std::nullopt;
  }
  return cents;
}

QString invalidVoidAmountMessage(qint64 totalCents) {
  return QStringLiteral("Monto inválido: tiene que ser mayor a cero y hasta ") +
         formatArs(totalCents) + u'.';
}

// Uses the id when there is no number. Each run of other characters, path separators and spaces
// included, becomes one hyphen, and hyphens left at the ends are removed afterwards: "(A) 0001/12"
// turns into "-A-0001-12" and then "A-0001-12".
QString sharedPdfFileName(const FiscalDocumentOut &document) {
  static const QRegularExpression others(QStringLiteral("[^A-Za-z0-9-]+"));
  static const QRegularExpression edges(QStringLiteral("^-+|-+$"));
  QString name = document.numeroLabel.value_or(document.id);
  name.replace(others, QStringLiteral("-"));
  name.remove(edges);
  return QStringLiteral("comprobante-") + name + QStringLiteral(".pdf");
}

QString sharedPdfSubject(const FiscalDocumentOut &document) {
  // Trimming drops the space left after the word when there is no number.
  return (QStringLiteral("Comprobante ") + document.numeroLabel.value_or(QString())).trimmed();
}
