/*
 * Pins the exact bytes of the kitchen, payment and test tickets. Three tests compare a whole
 * stream with one assembled by hand from hex() and text() pieces, and a table of smaller cases
 * looks for a single line inside a stream. The builders get fixed dates and amounts, so the output
 * does not depend on the clock. Column padding is written out as counted spaces: 32 columns on 58
 * mm paper and 48 on 80 mm.
 */
#include "core/printing/ticket_templates.h"
#include "escpos_bytes.h"
#include "support/test_waits.h"

#include <QFile>

namespace {

// The 42 seconds are there to show that tickets print hours and minutes only, 21:05.
const QDateTime charged(QDate(2025, 3, 14), QTime(21, 5, 42), Qt::LocalTime);

// A divider carries its own prefix and line end, so two in a row are simply dashes(32) +
// dashes(32).
QByteArray dashes(int width) {
  return hex("1B 61 00") + QByteArray(width, '-') + hex("0A 1B 61 00");
}

QByteArray spaces(int count) {
  return QByteArray(count, ' ');
}

// Amounts are in cents. The two items add up to the tab's total, 700000 + 150000 = 850000, printed
// as $8.500. The caller keeps amount and balance consistent with that total: 850000 and 0 is a tab
// settled at once, 500000 and 350000 a payment on account.
CobroTicketData cobro(qint64 amountCents, qint64 balanceLeftCents, QString method = "cash") {
  return {.paidAt = QDateTime(QDate(2025, 3, 14), QTime(22, 40), Qt::LocalTime),
          .clubName = "Club Demo",
          .method = std::move(method),
          .amountCents = amountCents,
          .balanceLeftCents = balanceLeftCents,
          .tab = {.displayName = u"Juan Pérez"_qs,
                  .totalCents = 850000,
                  .items = {{.name = "Cerveza", .qty = 2, .lineTotalCents = 700000},
                            {.name = "Agua", .qty = 1, .lineTotalCents = 150000}}},
          .webAddress = "club.example.com.ar"};
}

// The stream of a payment ticket on 58 mm paper.
QByteArray cobroAt58(const CobroTicketData &data) {
  // kickDrawer is left at its default, which the row about the drawer pulse relies on.
  return buildCobroTicket({.paperWidthMm = 58}, data);
}

} // namespace

class TestTicketTemplates : public QObject {
  Q_OBJECT

private slots:
  // The note goes in with blanks around it and must come out trimmed. A quantity above one prints
  // as "2 x" here, while the payment ticket writes "2x".
  void kitchenTicketOn58mmPaper() {
    const QByteArray stream = buildComandaTicket({.paperWidthMm = 58}, "Mesa 4", charged,
                                                 "Milanesa napolitana", 2, "  sin sal  ");
    const QByteArray expected =
        hex("1B 40 1B 74 02") + hex("1B 61 01 1B 45 01 1D 21 11") + text("COMANDA") +
        hex("0A 1D 21 00 1B 45 00 1B 61 00") + hex("1B 61 01") + text("21:05") +
        hex("0A 1B 61 00") + dashes(32) + hex("1B 61 00 1B 45 01 1D 21 01") +
        text("2 x Milanesa napolitana") + hex("0A 1D 21 00 1B 45 00 1B 61 00") + dashes(32) +
        hex("1B 61 00 1B 45 01") + text("Cuenta: Mesa 4") + hex("0A 1B 45 00 1B 61 00") +
        hex("1B 61 00 1B 45 01 1D 21 01") + text("sin sal") + hex("0A 1D 21 00 1B 45 00 1B 61 00") +
        hex("1B 64 02") + hex("1D 56 42 03");
    QCOMPARE(stream.toHex(' '), expected.toHex(' '));
  }

  // Left text, spaces and amount fill 48 columns: "2x Cerveza" takes 10, the gap 32 and "$7.000"
  // 6. The price is the line total, not the unit price, and a quantity of one has no prefix. The
  // accented letter in the name is a single byte, 82, so the text is split around it.
  void paymentOnAccountOn80mmPaperOpensTheDrawer() {
    const QByteArray stream =
        buildCobroTicket({.paperWidthMm = 80, .kickDrawer = true}, cobro(500000, 350000));
    const QByteArray expected =
        hex("1B 40 1B 74 02") + hex("1B 61 01 1B 45 01 1D 21 11") + text("Club Demo") +
        hex("0A 1D 21 00 1B 45 00 1B 61 00") + hex("1B 61 01") + text("Consumos de Juan P") +
        hex("82") + text("rez") + hex("0A 1B 61 00") + hex("1B 61 01") + text("14/03/2025 22:40") +
        hex("0A 1B 61 00") + dashes(48) + hex("1B 61 00") + text("2x Cerveza") + spaces(32) +
        text("$7.000") + hex("0A 1B 61 00") + hex("1B 61 00") + text("Agua") + spaces(38) +
        text("$1.500") + hex("0A 1B 61 00") + dashes(48) + hex("1B 61 00 1B 45 01") +
        text("TOTAL") + spaces(37) + text("$8.500") + hex("0A 1B 45 00 1B 61 00") +
        hex("1B 61 00") + text("Pago a cuenta (Efectivo)") + spaces(18) + text("$5.000") +
        hex("0A 1B 61 00") + hex("1B 61 00 1B 45 01") + text("SALDAN") + spaces(36) +
        text("$3.500") + hex("0A 1B 45 00 1B 61 00") + hex("1B 64 01") + hex("1B 61 01") +
        text("Comprobante no fiscal") + hex("0A 1B 61 00") + hex("1B 61 01") +
        text("club.example.com.ar") + hex("0A 1B 61 00") + hex("1B 64 02") + hex("1B 70 00 19 FA") +
        hex("1D 56 42 03");
    QCOMPARE(stream.toHex(' '), expected.toHex(' '));
    // The same bytes, as scripts/win32-check sends them through Windows' spooler.
    QFile golden(qEnvironmentVariable("QUORVANE_TEST_DATA") +
                 QStringLiteral("/printing/golden/payment_on_account_80mm.bin"));
    // Without QUORVANE_TEST_DATA the path would start at /printing and the open would fail.
    QVERIFY(golden.open(QIODevice::ReadOnly));
    // The file is held against the expected bytes, so a change to this ticket means updating both.
    QCOMPARE(golden.readAll().toHex(' '), expected.toHex(' '));
  }

  // The drawer is asked for, yet the expected stream has no 1B 70 pulse. Each padded line fills 32
  // columns, such as 5 + 22 + 5 for "Papel" and "58 mm".
  void testTicketNeverOpensTheDrawer() {
    const QByteArray stream =
        buildTestTicket({.paperWidthMm = 58, .kickDrawer = true}, "Club Demo", charged);
    const QByteArray expected =
        hex("1B 40 1B 74 02") + hex("1B 61 01 1B 45 01 1D 21 11") + text("PRUEBA DE IMPRESION") +
        hex("0A 1D 21 00 1B 45 00 1B 61 00") + hex("1B 61 01") + text("Club Demo") +
        hex("0A 1B 61 00") + hex("1B 61 01") + text("14/03/2025 21:05") + hex("0A 1B 61 00") +
        dashes(32) + hex("1B 61 00") + text("Acentos: ") +
        hex("A0 82 A1 A2 A3 20 A4 A5 20 AD A8 20 F8") + hex("0A 1B 61 00") + hex("1B 61 00") +
        text("Papel") + spaces(22) + text("58 mm") + hex("0A 1B 61 00") + hex("1B 61 00") +
        text("Ancho") + spaces(14) + text("32 caracteres") + hex("0A 1B 61 00") + hex("1B 61 00") +
        text("1x Ejemplo de consumo") + spaces(5) + text("$1.500") + hex("0A 1B 61 00") +
        dashes(32) + hex("1B 61 01 1B 45 01") + text("Si esto se lee bien, listo.") +
        hex("0A 1B 45 00 1B 61 00") + hex("1B 64 02") + hex("1D 56 42 03");
    QCOMPARE(stream.toHex(' '), expected.toHex(' '));
  }

  void linesOfTheTickets_data() {
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("present");

    // A row that starts with plain and finishes with end or boldEnd pins the whole line, including
    // its padding and style.
    const QByteArray plain = hex("1B 61 00");
    const QByteArray end = hex("0A 1B 61 00");
    const QByteArray bold = hex("1B 45 01");
    const QByteArray boldEnd = hex("0A 1B 45 00 1B 61 00");

    // The 80 mm header has 1D 21 11 between the bold command and the name; here they must touch.
    QTest::newRow("58 mm header is not enlarged")
        << cobroAt58(cobro(850000, 0)) << hex("1B 61 01") + bold + text("Club Demo") + boldEnd
        << true;
    QTest::newRow("settled at once")
        << cobroAt58(cobro(850000, 0)) << plain + bold + text("Pagado con Efectivo") + boldEnd
        << true;
    // Paying 300000 of 850000 with nothing left means 550000 was paid before, so the ticket names
    // this payment instead of "Pagado con". The line fits exactly: 25 + 1 + 6 = 32.
    QTest::newRow("closing payment after earlier ones")
        << cobroAt58(cobro(300000, 0, "transfer"))
        << plain + text("Este pago (Transferencia)") + spaces(1) + text("$3.000") + end << true;
    QTest::newRow("closing payment says the tab is settled")
        << cobroAt58(cobro(300000, 0, "transfer"))
        << plain + bold + text("Cuenta saldada") + boldEnd << true;
    QTest::newRow("unknown method printed as it is")
        << cobroAt58(cobro(850000, 0, "crypto"))
        << plain + bold + text("Pagado con crypto") + boldEnd << true;
    QTest::newRow("Mercado Pago") << cobroAt58(cobro(850000, 0, "mercadopago"))
                                  << plain + bold + text("Pagado con Mercado Pago") + boldEnd
                                  << true;
    // The one row that expects its bytes to be absent.
    QTest::newRow("no drawer pulse unless asked")
        << cobroAt58(cobro(850000, 0)) << hex("1B 70 00 19 FA") << false;

    CobroTicketData empty = cobro(0, 0);
    empty.tab.items.clear();
    empty.tab.totalCents = 0;
    QTest::newRow("a tab without items has two dividers in a row")
        << cobroAt58(empty) << dashes(32) + dashes(32) + plain + bold + text("TOTAL") << true;

    CobroTicketData dollars = cobro(850000, 0);
    dollars.tab.currency = "USD";
    QTest::newRow("a tab in dollars")
        << cobroAt58(dollars) << text("TOTAL") + spaces(19) + text("US$8.500") << true;

    // The 850050 cents show as $8.500,50, while whole amounts drop the decimals. The tab's total
    // is left at 850000, as only the item line is checked.
    CobroTicketData euro = cobro(850000, 0);
    euro.tab.items = {{.name = u"Vino €"_qs, .qty = 1, .lineTotalCents = 850050}};
    QTest::newRow("a euro sign prints as a question mark, centavos shown")
        << cobroAt58(euro) << plain + text("Vino ?") + spaces(17) + text("$8.500,50") + end << true;

    const TicketPaper paper{.paperWidthMm = 58};
    // The name has to follow the size command directly, so a "1 x" prefix would break the match.
    QTest::newRow("kitchen quantity of one prints the name alone")
        << buildComandaTicket(paper, "Mesa 1", charged, "Agua", 1, std::nullopt)
        << hex("1D 21 01") + text("Agua") + hex("0A") << true;
    // The closing feed must come straight after the account line, leaving no room for an empty
    // note.
    QTest::newRow("a blank note prints no note line")
        << buildComandaTicket(paper, "Mesa 1", charged, "Agua", 1, "   ")
        << text("Cuenta: Mesa 1") + boldEnd + hex("1B 64 02") << true;
    QTest::newRow("80 mm gives 48 columns")
        << buildTestTicket({.paperWidthMm = 80}, "Club Demo", charged)
        << plain + text("Ancho") + spaces(30) + text("48 caracteres") + end << true;
  }
  void linesOfTheTickets() {
    QFETCH(QByteArray, stream);
    QFETCH(QByteArray, line);
    QFETCH(bool, present);
    // One comparison serves both kinds of row: found when present is true, missing when it is
    // false.
    QVERIFY2(stream.contains(line) == present, line.toHex(' ').constData());
  }

  void paymentMethodLabels_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("label");
    QTest::newRow("cash") << "cash"
                          << "Efectivo";
    QTest::newRow("transfer") << "transfer"
                              << "Transferencia";
    QTest::newRow("mercadopago") << "mercadopago"
                                 << "Mercado Pago";
    // The lookup is case-sensitive: "Cash" is not "cash", so it comes back unchanged like an
    // unknown method.
    QTest::newRow("other") << "Cash"
                           << "Cash";
  }
  void paymentMethodLabels() {
    QFETCH(QString, method);
    QFETCH(QString, label);
    QCOMPARE(methodLabel(method), label);
  }
};

QTEST_GUILESS_MAIN(TestTicketTemplates)
#include "test_ticket_templates.moc"
