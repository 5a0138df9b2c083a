/*
 * Checks the exact ESC/POS bytes that EscPosBuilder produces. Each data row holds a line width, a
 * step that calls the builder and the bytes expected, and one test function runs them all on a
 * fresh builder. The rows cover commands, styles, the layout of rows in columns, the encoding in
 * code page 850 and the replacement of control characters. A last test checks that bytes taken
 * earlier do not change as more is added.
 */
#include "core/printing/escpos_builder.h"
#include "escpos_bytes.h"
#include "support/test_waits.h"

#include <functional>

namespace {

using Step = std::function<void(EscPosBuilder &)>;

// A plain left-aligned line as the printer receives it.
QByteArray plainLine(const QByteArray &encoded) {
  // Alignment is set before the text and set back to left after the line feed, so no line inherits
  // the one before.
  return hex("1B 61 00") + encoded + hex("0A 1B 61 00");
}

} // namespace

Q_DECLARE_METATYPE(Step)

class TestEscPosBuilder : public QObject {
  Q_OBJECT

private slots:
  void emitsTheBytesOfEachOperation_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<Step>("step");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("init resets and selects code page 850")
        << 32 << Step([](EscPosBuilder &b) { b.init(); }) << hex("1B 40 1B 74 02");
    // An empty text still sends its line feed and both alignments.
    QTest::newRow("an empty line")
        << 32 << Step([](EscPosBuilder &b) { b.line(""); }) << hex("1B 61 00 0A 1B 61 00");
    QTest::newRow("a plain line is aligned left before and after")
        << 32 << Step([](EscPosBuilder &b) { b.line("Hola"); }) << plainLine(text("Hola"));
    // Bold ends after the line feed and before the alignment is set back.
    QTest::newRow("bold and centred")
        << 32 << Step([](EscPosBuilder &b) { b.line("X", {.bold = true, .center = true}); })
        << hex("1B 61 01 1B 45 01 58 0A 1B 45 00 1B 61 00");
    // Size 11 doubles both width and height, where tall alone sends 01; only one size command goes
    // out.
    QTest::newRow("double size wins over tall")
        << 32 << Step([](EscPosBuilder &b) { b.line("X", {.doubleSize = true, .tall = true}); })
        << hex("1B 61 00 1D 21 11 58 0A 1D 21 00 1B 61 00");
    QTest::newRow("tall") << 32 << Step([](EscPosBuilder &b) { b.line("X", {.tall = true}); })
                          << hex("1B 61 00 1D 21 01 58 0A 1D 21 00 1B 61 00");
    // Switched on as centre, bold, size and off as size, bold, centre.
    QTest::newRow("every style undone in reverse order") << 32 << Step([](EscPosBuilder &b) {
      b.line("X", {.bold = true, .center = true, .doubleSize = true});
    }) << hex("1B 61 01 1B 45 01 1D 21 11 58 0A 1D 21 00 1B 45 00 1B 61 00");
    QTest::newRow("feed") << 32 << Step([](EscPosBuilder &b) { b.feed(2); }) << hex("1B 64 02");
    // The count has to fit one byte, so 300 is held at 255 (FF) and does not wrap round to 44.
    QTest::newRow("feed beyond one byte")
        << 32 << Step([](EscPosBuilder &b) { b.feed(300); }) << hex("1B 64 FF");
    QTest::newRow("cut") << 32 << Step([](EscPosBuilder &b) { b.cut(); }) << hex("1D 56 42 03");
    QTest::newRow("drawer pulse") << 32 << Step([](EscPosBuilder &b) { b.kickDrawer(); })
                                  << hex("1B 70 00 19 FA");
    QTest::newRow("divider at 32")
        << 32 << Step([](EscPosBuilder &b) { b.divider(); }) << plainLine(QByteArray(32, '-'));
    QTest::newRow("divider at 48")
        << 48 << Step([](EscPosBuilder &b) { b.divider(); }) << plainLine(QByteArray(48, '-'));
    // Nine characters on the left and six on the right leave 17 spaces of the 32.
    QTest::newRow("row fills the line")
        << 32 << Step([](EscPosBuilder &b) { b.row("Cerveza x", "$3.500"); })
        << plainLine(text("Cerveza x") + QByteArray(17, ' ') + text("$3.500"));
    // The right text takes 6 columns and one space is kept, so 25 characters of the left text
    // remain: 25 + 1 + 6 = 32.
    QTest::newRow("row cuts a long left text and keeps one space")
        << 32 << Step([](EscPosBuilder &b) { b.row("Hamburguesa completa con papas", "$1.500"); })
        << plainLine(text("Hamburguesa completa con ") + text(" $1.500"));
    // 32 - 30 - 1 leaves one column, so "Agua" becomes "A".
    QTest::newRow("row with room for a single left character")
        << 32 << Step([](EscPosBuilder &b) { b.row("Agua", QString(30, u'9')); })
        << plainLine(text("A ") + QByteArray(30, '9'));
    // 32 - 31 - 1 leaves no column for the left text. Nothing is cut then, and the line runs to 4
    // + 1 + 31 = 36 characters.
    QTest::newRow("row whose right text fills the line goes out whole")
        << 32 << Step([](EscPosBuilder &b) { b.row("Agua", QString(31, u'9')); })
        << plainLine(text("Agua ") + QByteArray(31, '9'));
    // The styles wrap the row as they do a line, and take no columns: 5 + 21 + 6 = 32.
    QTest::newRow("bold row") << 32 << Step([](EscPosBuilder &b) {
      b.row("TOTAL", "$8.500", {.bold = true});
    })
                              << hex("1B 61 00 1B 45 01") + text("TOTAL") + QByteArray(21, ' ') +
                                     text("$8.500") + hex("0A 1B 45 00 1B 61 00");
    QTest::newRow("accents in code page 850")
        << 32 << Step([](EscPosBuilder &b) { b.line(u"Acentos: áéíóú ñÑ ¡¿ °"_qs); })
        << plainLine(text("Acentos: ") + hex("A0 82 A1 A2 A3 20 A4 A5 20 AD A8 20 F8"));
    // The last of them, the no-break space, goes out as an ordinary space (20).
    QTest::newRow("all eighteen mapped characters")
        << 32 << Step([](EscPosBuilder &b) { b.line(u"áéíóúñÑÁÉÍÓÚüÜ¿¡°\u00A0"_qs); })
        << plainLine(hex("A0 82 A1 A2 A3 A4 A5 B5 90 D6 E0 E9 81 9A A8 AD F8 20"));
    // Each character without a code becomes one question mark, so the columns still add up.
    QTest::newRow("characters outside the table")
        << 32 << Step([](EscPosBuilder &b) { b.line(u"€ç—ß"_qs); }) << plainLine(text("????"));
    // Text is handled in UTF-16 units, so the emoji's surrogate pair gives two question marks.
    QTest::newRow("a character outside the basic plane is two units")
        << 32 << Step([](EscPosBuilder &b) { b.line(u"ok \U0001F600"_qs); })
        << plainLine(text("ok ??"));
    QTest::newRow("a name with printer commands prints them as spaces")
        << 32 << Step([](EscPosBuilder &b) {
             // The length is given because the text contains a zero, at which fromUtf16() would
             // otherwise stop.
             b.line(QString::fromUtf16(u"Ana\x1Bp\x00\x19Pérez\x1DV\x42", 15));
           })
        << plainLine(text("Ana p  P") + hex("82") + text("rez VB"));
    // Each one is replaced by itself: the return and the delete at the end give two spaces.
    QTest::newRow("line feeds, tabs and delete inside a text are spaces")
        << 32 << Step([](EscPosBuilder &b) { b.line(u"sin\nsal\tni\r\x7F"_qs); })
        << plainLine(text("sin sal ni  "));
    // "Agua" and the control character take 5 columns and "$1" takes 2, which leaves 25 spaces.
    QTest::newRow("a row counts a control character as one column")
        << 32 << Step([](EscPosBuilder &b) { b.row(u"Agua\x1B"_qs, "$1"); })
        << plainLine(text("Agua ") + QByteArray(25, ' ') + text("$1"));
  }
  void emitsTheBytesOfEachOperation() {
    QFETCH(int, width);
    QFETCH(Step, step);
    QFETCH(QByteArray, expected);
    EscPosBuilder builder(width);
    step(builder);
    // Compared as spaced hex, so that a failure shows readable bytes.
    QCOMPARE(builder.bytes().toHex(' '), expected.toHex(' '));
  }

  void aCopyOfTheBytesStaysAsItWas() {
    EscPosBuilder builder(32);
    builder.init();
    // Held by value: the builder's later appends must not reach this copy.
    const QByteArray taken = builder.bytes();
    builder.line("Hola").cut();
    QCOMPARE(taken, hex("1B 40 1B 74 02"));
    QVERIFY(builder.bytes().startsWith(taken));
    QVERIFY(builder.bytes().size() > taken.size());
  }
};

QTEST_GUILESS_MAIN(TestEscPosBuilder)
#include "test_escpos_builder.moc"
