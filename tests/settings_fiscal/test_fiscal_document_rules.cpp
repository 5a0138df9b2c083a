// What the fiscal documents page reads and shows of a document, as plain values.
#include "screens/fiscal/fiscal_document_rules.h"
#include "screens/fiscal/fiscal_style.h"
#include "support/test_waits.h"

namespace {

// Checks the plain functions behind the fiscal documents page: reading and offering void amounts,
// month ranges, dates, states, allowed actions, shared file names and filters. Most tests come in
// pairs, where the slot ending in _data fills a table and Qt Test runs its partner once per row.
// Documents come from documentOf, which sets only identity, kind, status and void date; a test
// that needs more fields sets them afterwards. Tests share no state, so rows can be added or
// reordered freely.
FiscalDocumentOut documentOf(const QString &kind, const QString &status,
                             std::optional<QString> voidedAt = std::nullopt) {
  FiscalDocumentOut document;
  document.id = QStringLiteral("doc-1");
  document.docKind = kind;
  document.status = status;
  document.voidedAt = std::move(voidedAt);
  return document;
}

using Actions = QList<DocumentAction>;

} // namespace

// These let the types travel through addColumn and QFETCH. Declaring DocumentAction also covers
// the Actions column, because Qt handles a QList of a known metatype by itself.
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(DocumentAction)

class TestFiscalDocumentRules : public QObject {
  Q_OBJECT

private slots:
  void theVoidAmountIsReadTheArgentineWay_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::optional<qint64>>("cents");
    // An empty optional is the expected result for refused input, which keeps it distinct from an
    // amount of zero cents.
    const std::optional<qint64> refused;
    // Equal to the 150000 cent total that all rows are read against, so the upper limit is
    // inclusive.
    QTest::newRow("the prefilled total") << "1500" << std::optional<qint64>(150000);
    QTest::newRow("whole pesos") << "600" << std::optional<qint64>(60000);
    QTest::newRow("centavos after a comma") << "600,50" << std::optional<qint64>(60050);
    // A point can also mark decimals: a single digit after it counts as tens of centavos, so 600.5
    // is 60050 cents.
    QTest::newRow("centavos after a point") << "600.5" << std::optional<qint64>(60050);
    // With three digits after it the point groups thousands, giving 1500 pesos and not one peso
    // and a half.
    QTest::newRow("thousands are thousands") << "1.500" << std::optional<qint64>(150000);
    QTest::newRow("blanks around") << "  1.200,25 " << std::optional<qint64>(120025);
    // The smallest accepted amount; together with the zero row it fixes the lower limit.
    QTest::newRow("one cent") << "0,01" << std::optional<qint64>(1);
    QTest::newRow("zero") << "0" << refused;
    QTest::newRow("negative") << "-5" << refused;
    // Reads as 150001 cents, one more than the total, so it is refused and not lowered to the
    // maximum.
    QTest::newRow("a cent above the total") << "1500,01" << refused;
    QTest::newRow("above the total in thousands") << "1.500,50" << refused;
    QTest::newRow("no number") << "abc" << refused;
    QTest::newRow("empty") << "" << refused;
  }
  void theVoidAmountIsReadTheArgentineWay() {
    QFETCH(QString, typed);
    QFETCH(std::optional<qint64>, cents);
    QCOMPARE(voidAmountCents(typed, 150000), cents);
  }

  void theVoidOffersTheWholeTotal_data() {
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("prefill");
    QTest::newRow("whole pesos") << qint64(150000) << "1500";
    // The offered text uses a point for centavos and no thousands separator, unlike the amounts
    // shown elsewhere. Two digits after the point read back as centavos, so 150050 survives the
    // round trip.
    QTest::newRow("with centavos") << qint64(150050) << "1500.50";
    // Below one peso both the leading zero and the padded centavos are needed: 5 cents written as
    // 0.5 would read back as 50.
    QTest::newRow("centavos alone") << qint64(5) << "0.05";
  }
  void theVoidOffersTheWholeTotal() {
    QFETCH(qint64, total);
    QFETCH(QString, prefill);
    QCOMPARE(voidPrefill(total), prefill);
    // What is offered reads back as the total itself.
    QCOMPARE(voidAmountCents(prefill, total), std::optional<qint64>(total));
    // The message formats its limit for display, with a point for thousands and a comma for
    // centavos, so 150000 cents appear as 1.500,00. It does not depend on the row.
    QCOMPARE(invalidVoidAmountMessage(150000),
             QStringLiteral("Monto inválido: tiene que ser mayor a cero y hasta $ 1.500,00."));
  }

  void aMonthRunsFromItsFirstToItsLastDay_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("label");
    // The end of the range is the last day itself, not the first of the next month, so the leap
    // year has to show up as the 29th.
    QTest::newRow("a leap February") << 2024 << 2 << "2024-02-01"
                                     << "2024-02-29"
                                     << "Febrero 2024";
    QTest::newRow("a common February") << 2023 << 2 << "2023-02-01"
                                       << "2023-02-28"
                                       << "Febrero 2023";
    // Finding the last day by way of the following month must not let the range slip into January
    // 2026.
    QTest::newRow("December") << 2025 << 12 << "2025-12-01"
                              << "2025-12-31"
                              << "Diciembre 2025";
    QTest::newRow("September") << 2025 << 9 << "2025-09-01"
                               << "2025-09-30"
                               << "Septiembre 2025";
  }
  void aMonthRunsFromItsFirstToItsLastDay() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, label);
    const YearMonth shown{year, month};
    QCOMPARE(dateRange(shown), std::optional<DayRange>(DayRange{from, to}));
    QCOMPARE(monthLabel(shown), label);
    // No month means the whole history: there is no range at all, and the label says so.
    QCOMPARE(dateRange(std::nullopt), std::nullopt);
    QCOMPARE(monthLabel(std::nullopt), QStringLiteral("Todo el historial"));
  }

  void theArrowsCrossYears() {
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    QCOMPARE((YearMonth{2025, 12}.shifted(1)), (YearMonth{2026, 1}));
    QCOMPARE((YearMonth{2026, 1}.shifted(-1)), (YearMonth{2025, 12}));
    // Shifts larger than a year must carry more than once: five months back from May 2026 is
    // December 2025, and the remaining twelve lead to December 2024.
    QCOMPARE((YearMonth{2026, 5}.shifted(-17)), (YearMonth{2024, 12}));
    QCOMPARE((YearMonth{2026, 5}.shifted(0)), (YearMonth{2026, 5}));
  }

  void theIssueDateIsWrittenDayFirst_data() {
    QTest::addColumn<std::optional<QString>>("cbteFch");
    QTest::addColumn<QString>("shown");
    QTest::newRow("none") << std::optional<QString>() << "";
    QTest::newRow("a day") << std::optional<QString>(QStringLiteral("2024-02-05")) << "05/02/2024";
    QTest::newRow("ARCA's compact day")
        << std::optional<QString>(QStringLiteral("20240205")) << "05/02/2024";
    // 23:30 at -03:00 is already 02:30 on the 6th in UTC. Expecting the 5th shows that the written
    // day is kept, with no time zone conversion.
    QTest::newRow("a date-time keeps its own day")
        << std::optional<QString>(QStringLiteral("2024-02-05T23:30:00-03:00")) << "05/02/2024";
    // Text that is not a date is shown unchanged, so the user still sees what the service sent.
    QTest::newRow("no date") << std::optional<QString>(QStringLiteral("pronto")) << "pronto";
    // Eight digits are not enough to be a date: February 31 is shown as received and not rolled
    // over into March.
    QTest::newRow("a day that does not exist")
        << std::optional<QString>(QStringLiteral("20240231")) << "20240231";
  }
  void theIssueDateIsWrittenDayFirst() {
    QFETCH(std::optional<QString>, cbteFch);
    QFETCH(QString, shown);
    QCOMPARE(fechaText(cbteFch), shown);
  }

  void aDocumentShowsItsState_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("voided");
    QTest::addColumn<QString>("label");
    QTest::addColumn<uint>("color");
    // A void date wins over the status, which still says authorized here. The next row has the
    // status without the date, so either one is enough.
    QTest::newRow("voided by its date")
        << "authorized" << true << "Anulada" << uint(fiscal_style::attention);
    QTest::newRow("voided by its status")
        << "voided" << false << "Anulada" << uint(fiscal_style::attention);
    QTest::newRow("authorized") << "authorized" << false << "Autorizado"
                                << uint(fiscal_style::authorized);
    QTest::newRow("error") << "error" << false << "Error" << uint(fiscal_style::failed);
    QTest::newRow("no buyer") << "needs_receptor_id" << false << "Falta dato del receptor"
                              << uint(fiscal_style::attention);
    QTest::newRow("given up") << "dead_letter" << false << "Sin emitir"
                              << uint(fiscal_style::failed);
    QTest::newRow("pending") << "pending" << false << "En emisión" << uint(fiscal_style::issuing);
    QTest::newRow("queued") << "queued" << false << "En emisión" << uint(fiscal_style::issuing);
    // A status the page does not know keeps its raw name in the label and takes the colour of a
    // document still being issued, so a new state stays visible and does not pass for a failure.
    QTest::newRow("unknown") << "revisión" << false << "Estado: revisión"
                             << uint(fiscal_style::issuing);
  }
  void aDocumentShowsItsState() {
    QFETCH(QString, status);
    QFETCH(bool, voided);
    QFETCH(QString, label);
    QFETCH(uint, color);
    const FiscalDocumentOut document = documentOf(
        QStringLiteral("factura"), status,
        voided ? std::optional<QString>(QStringLiteral("2024-02-05T10:00:00Z")) : std::nullopt);
    // The colour travels through the table as a plain uint, and this turns it back into a QRgb for
    // the comparison.
    QCOMPARE(documentStatus(document), (DocumentStatus{label, QRgb(color)}));
  }

  void aDocumentNamesItsKind_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("label");
    QTest::newRow("invoice") << "factura"
                             << "Factura";
    QTest::newRow("credit note") << "nota_credito"
                                 << "NC";
    QTest::newRow("debit note") << "nota_debito"
                                << "ND";
    // Unknown kinds fall back to the invoice label instead of showing the raw value.
    QTest::newRow("anything else") << "recibo"
                                   << "Factura";
  }
  void aDocumentNamesItsKind() {
    QFETCH(QString, kind);
    QFETCH(QString, label);
    FiscalDocumentOut document = documentOf(kind, QStringLiteral("authorized"));
    QCOMPARE(kindLabel(document), label);
    // Without a number the heading ends in a dash as placeholder; once numeroLabel is set, the
    // number takes its place.
    QCOMPARE(documentHeading(document), label + QStringLiteral(" —"));
    document.numeroLabel = QStringLiteral("0001-00000012");
    QCOMPARE(documentHeading(document), label + QStringLiteral(" 0001-00000012"));
  }

  void aDocumentOffersWhatItAllows_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("voided");
    QTest::addColumn<Actions>("actions");
    // The order matters as well as the contents, because comparing two lists goes element by
    // element.
    const Actions shareable{DocumentAction::pdf, DocumentAction::share};
    QTest::newRow("an authorized invoice")
        << "factura"
        << "authorized" << false << (shareable + Actions{DocumentAction::voidInvoice});
    // Once voided, an invoice can still be opened and shared but loses the void action, so it
    // cannot be voided twice from here.
    QTest::newRow("a voided invoice") << "factura"
                                      << "authorized" << true << shareable;
    QTest::newRow("an authorized credit note")
        << "nota_credito"
        << "authorized" << false << (shareable + Actions{DocumentAction::revertCreditNote});
    // Unlike an invoice, a credit note keeps its extra action when it carries a void date.
    QTest::newRow("a voided credit note")
        << "nota_credito"
        << "authorized" << true << (shareable + Actions{DocumentAction::revertCreditNote});
    QTest::newRow("a debit note") << "nota_debito"
                                  << "authorized" << false << shareable;
    // A document not yet authorized offers neither PDF nor sharing, just the step that can move it
    // forward.
    QTest::newRow("no buyer") << "factura"
                              << "needs_receptor_id" << false
                              << Actions{DocumentAction::loadReceptor};
    QTest::newRow("error") << "factura"
                           << "error" << false << Actions{DocumentAction::retry};
    QTest::newRow("given up") << "factura"
                              << "dead_letter" << false << Actions{DocumentAction::retry};
    // While issuing is under way there is nothing for the user to do, so the list is empty.
    QTest::newRow("pending") << "factura"
                             << "pending" << false << Actions{};
    QTest::newRow("queued") << "factura"
                            << "queued" << false << Actions{};
  }
  void aDocumentOffersWhatItAllows() {
    QFETCH(QString, kind);
    QFETCH(QString, status);
    QFETCH(bool, voided);
    QFETCH(Actions, actions);
    const FiscalDocumentOut document = documentOf(
        kind, status, voided ? std::optional<QString>(QStringLiteral("2024-02-05")) : std::nullopt);
    QCOMPARE(actionsOf(document), actions);
  }

  void aCreditNoteReadsNegative() {
    FiscalDocumentOut note =
        documentOf(QStringLiteral("nota_credito"), QStringLiteral("authorized"));
    // The stored total is positive; the minus sign in the detail comes from the kind of document
    // alone.
    note.totalCents = 50000;
    note.cbteFch = QStringLiteral("20240205");
    note.cae = QStringLiteral("75120000000001");
    note.relatedNumeroLabel = QStringLiteral("0001-00000003");
    QCOMPARE(documentDetail(note),
             QStringLiteral("-$ 500,00  ·  05/02/2024  ·  CAE 75120000000001"));
    QCOMPARE(relatedLine(note), QStringLiteral("Por la factura 0001-00000003"));
    FiscalDocumentOut debit = note;
    debit.docKind = QStringLiteral("nota_debito");
    // Absent parts disappear together with their separators, so only the amount is left, and as a
    // debit note it has no minus sign.
    debit.cbteFch.reset();
    debit.cae.reset();
    QCOMPARE(documentDetail(debit), QStringLiteral("$ 500,00"));
    // The related number is the same as before, but the wording follows the kind: a credit note
    // names its invoice, a debit note the credit note it reverts.
    QCOMPARE(relatedLine(debit), QStringLiteral("Revierte la NC 0001-00000003"));
    debit.relatedNumeroLabel.reset();
    // Without a related number the result is nullopt and not an empty text, so a caller can leave
    // the line out altogether.
    QCOMPARE(relatedLine(debit), std::nullopt);
  }

  void theSharedFileIsNamedAfterTheNumber_data() {
    QTest::addColumn<std::optional<QString>>("number");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("subject");
    // Blanks become dashes in the file name, while the subject keeps the number as written.
    QTest::newRow("a number with blanks")
        << std::optional<QString>(QStringLiteral("FC A 0001-00000012")) << "doc-1"
        << "comprobante-FC-A-0001-00000012.pdf"
        << "Comprobante FC A 0001-00000012";
    // With no number the id names the file, and its slash becomes a dash so that it cannot act as
    // a folder separator. The subject leaves the id out.
    QTest::newRow("an id that would climb out") << std::optional<QString>() << "abc/def"
                                                << "comprobante-abc-def.pdf"
                                                << "Comprobante";
    // A run of other characters becomes one dash, so 0001//12 gives 0001-12, and dashes at either
    // end are dropped. The ñ counts as one of those characters, so the whole start of this number
    // vanishes from the file name.
    QTest::newRow("dashes at the ends and a run of others")
        << std::optional<QString>(QStringLiteral("../ñ 0001//12-")) << "doc-1"
        << "comprobante-0001-12.pdf"
        << "Comprobante ../ñ 0001//12-";
  }
  void theSharedFileIsNamedAfterTheNumber() {
    QFETCH(std::optional<QString>, number);
    QFETCH(QString, id);
    QFETCH(QString, file);
    QFETCH(QString, subject);
    FiscalDocumentOut document =
        documentOf(QStringLiteral("factura"), QStringLiteral("authorized"));
    document.id = id;
    document.numeroLabel = number;
    QCOMPARE(sharedPdfFileName(document), file);
    QCOMPARE(sharedPdfSubject(document), subject);
  }

  void theFiltersSendTheirStates_data() {
    // The filter goes through the table as an int because DocumentFilter is not declared as a
    // metatype here; the test casts it back.
    QTest::addColumn<int>("filter");
    QTest::addColumn<std::optional<QString>>("status");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("labelWithProblems");
    QTest::newRow("all") << int(DocumentFilter::todos) << std::optional<QString>() << "Todos"
                         << "Todos";
    QTest::newRow("authorized") << int(DocumentFilter::authorized)
                                << std::optional<QString>(QStringLiteral("authorized"))
                                << "Autorizados"
                                << "Autorizados";
    // One filter stands for three states, sent as a single comma-separated value.
    QTest::newRow("problems") << int(DocumentFilter::problemas)
                              << std::optional<QString>(
                                     QStringLiteral("error,needs_receptor_id,dead_letter"))
                              << "Con problemas"
                              << "Con problemas (3)";
  }
  void theFiltersSendTheirStates() {
    QFETCH(int, filter);
    QFETCH(std::optional<QString>, status);
    QFETCH(QString, label);
    QFETCH(QString, labelWithProblems);
    QCOMPARE(statusParam(DocumentFilter(filter)), status);
    // With a count of zero the label carries no number, even for the problems filter.
    QCOMPARE(filterLabel(DocumentFilter(filter), 0), label);
    FiscalDocumentListOut answer;
    // Each of the three counts adds one, so leaving any of them out would show less than 3. The 9
    // authorized documents must stay out of the sum, or the label would read 12.
    answer.errorCount = 1;
    answer.needsReceptorCount = 1;
    answer.deadLetterCount = 1;
    answer.authorizedCount = 9;
    QCOMPARE(filterLabel(DocumentFilter(filter), problemsOf(answer)), labelWithProblems);
  }
};

// These checks need no window or display, so a core application without GUI is enough.
QTEST_GUILESS_MAIN(TestFiscalDocumentRules)
#include "test_fiscal_document_rules.moc"
