#pragma once

#include "models/fiscal_records.h"

#include <QDate>
#include <QList>
#include <QRgb>
#include <QString>

#include <optional>

// What the fiscal documents page shows of a document and of its list, and how it reads what
// the person types: plain values, so that every rule is checked without a screen.

// The three views of the list.
enum class DocumentFilter { todos, authorized, problemas };

// The "status" the view sends; none for every document.
std::optional<QString> statusParam(DocumentFilter filter);
// The chip's words; the problems are counted only when there are any.
QString filterLabel(DocumentFilter filter, int problems);
// The documents that need the club: refused, missing the buyer or given up.
int problemsOf(const FiscalDocumentListOut &answer);

// A calendar month of the list; none is the whole history.
struct YearMonth {
  int year = 0;
  int month = 1;

  YearMonth shifted(int months) const;
  static YearMonth of(const QDate &day) { return {day.year(), day.month()}; }

  friend bool operator==(const YearMonth &, const YearMonth &) = default;
};

// The first and the last day of the month, as "yyyy-MM-dd".
struct DayRange {
  QString from;
  QString to;

  friend bool operator==(const DayRange &, const DayRange &) = default;
};
std::optional<DayRange> dateRange(const std::optional<YearMonth> &month);
// "Febrero 2024", or "Todo el historial".
QString monthLabel(const std::optional<YearMonth> &month);

// The document's state as its tag shows it.
struct DocumentStatus {
  QString label;
  QRgb color = 0;

  friend bool operator==(const DocumentStatus &, const DocumentStatus &) = default;
};
DocumentStatus documentStatus(const FiscalDocumentOut &document);
// "Factura", "NC" or "ND".
QString kindLabel(const FiscalDocumentOut &document);
// "Factura 0001-00000012", "—" in place of a number not given yet.
QString documentHeading(const FiscalDocumentOut &document);
// The issue date as dd/MM/yyyy; empty without one, the text as it came when it is no date.
QString fechaText(const std::optional<QString> &cbteFch);
// The amount (negative for a credit note), the date and the CAE.
QString documentDetail(const FiscalDocumentOut &document);
// The document it voids or reverts, when it names one.
std::optional<QString> relatedLine(const FiscalDocumentOut &document);

// What a document offers, in the order the card lists it.
enum class DocumentAction { pdf, share, voidInvoice, revertCreditNote, loadReceptor, retry };
QList<DocumentAction> actionsOf(const FiscalDocumentOut &document);
QString actionLabel(DocumentAction action);
QString actionIconName(DocumentAction action);

// The amount first offered for a void: the whole total, "1500" or "1500.50".
QString voidPrefill(qint64 totalCents);
// The cents of a typed amount in Argentine notation ("1.500" is fifteen hundred pesos,
// "1500,50" and "1500.50" carry centavos), from one cent to the document's total; nothing
// for anything else.
std::optional<qint64> voidAmountCents(const QString &text, qint64 totalCents);
QString invalidVoidAmountMessage(qint64 totalCents);

// The file a shared PDF is written to: "comprobante-FC-A-0001-00000012.pdf".
QString sharedPdfFileName(const FiscalDocumentOut &document);
// "Comprobante 0001-00000012", or "Comprobante" without a number.
QString sharedPdfSubject(const FiscalDocumentOut &document);
