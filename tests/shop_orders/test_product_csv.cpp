// How a product file made in a spreadsheet is read: its records, its columns by their titles,
// each row's checks and warnings, and the request the rows make.
#include "screens/shop/csv_import_reader.h"
#include "screens/shop/csv_import_rows.h"
#include "screens/shop/product_import_result.h"
#include "support/test_waits.h"

#include <optional>

using Records = QList<QStringList>;
using Items = QList<BulkImportItem>;
// QTest carries column values through Qt's metatype system, so addColumn and QFETCH need each
// custom type declared as here.
Q_DECLARE_METATYPE(Records)
Q_DECLARE_METATYPE(Items)
Q_DECLARE_METATYPE(BulkImportResult)

namespace {

// Category and stock default to no value, so an expected row tells an absent cell apart from an
// empty text or a stock of 0.
BulkImportItem item(const QString &name, qint64 cents, std::optional<QString> category = {},
                    std::optional<int> stock = {}) {
  return {.name = name, .priceCents = cents, .categoryName = category, .stockQty = stock};
}

// Errors start at row 2, the first line under the titles, while the names count from 1: the first
// is row 2, "Producto 1".
BulkImportResult refused(int created, int categories, int errors) {
  BulkImportResult result{.created = created, .categoriesCreated = categories, .errors = {}};
  for (int i = 0; i < errors; ++i) {
    result.errors.append({.row = i + 2,
                          .name = QStringLiteral("Producto %1").arg(i + 1),
                          .reason = QStringLiteral("El precio no es válido")});
  }
  return result;
}

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once per
// newRow. The pairs go from the raw records, through the product rows and the files refused as a
// whole, to the texts built from an import's result.
class TestProductCsv : public QObject {
  Q_OBJECT

private slots:
  void recordsAreReadAsText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Records>("records");
    QTest::newRow("plain") << QByteArray("a,b\n1,2\n") << Records{{"a", "b"}, {"1", "2"}};
    QTest::newRow("no last line end") << QByteArray("a,b\n1,2") << Records{{"a", "b"}, {"1", "2"}};
    // Inside quotes a comma and a line end belong to the field, and a doubled quote stands for
    // one, so this is two records and not three.
    QTest::newRow("quoted comma, quote and line end")
        << QByteArray("a,b\n\"x, y\",\"say \"\"hi\"\"\nthere\"\n")
        << Records{{"a", "b"}, {"x, y", "say \"hi\"\nthere"}};
    // The blank line gives a record without fields instead of vanishing, so the records after it
    // keep their index.
    QTest::newRow("a blank line keeps its place")
        << QByteArray("a\n\nb\n") << Records{{"a"}, {}, {"b"}};
    // Called with the text alone, the reader splits at commas only. Semicolon files are covered
    // through readProductCsv below.
    QTest::newRow("semicolons are no separator")
        << QByteArray("nombre;precio\n") << Records{{"nombre;precio"}};
    QTest::newRow("an empty last field") << QByteArray("a,b,\n") << Records{{"a", "b", ""}};
    // The quote is never closed, so the field runs to the end of the input and takes the line end
    // with it.
    QTest::newRow("malformed quoting reads on") << QByteArray("a,\"b\n") << Records{{"a", "b\n"}};
    QTest::newRow("nothing") << QByteArray() << Records{};
  }
  void recordsAreReadAsText() {
    QFETCH(QByteArray, text);
    QFETCH(Records, records);
    QCOMPARE(readCsvRecords(text), records);
  }

  void rowsFollowTheTitlesAndTheirChecks_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Items>("rows");
    QTest::addColumn<QStringList>("warnings");
    // Prices become cents, 1500 to 150000. The empty stock of the second row means no stock given
    // and brings no warning.
    QTest::newRow("the example") << QByteArray("nombre,categoria,precio,stock\r\n"
                                               "Gatorade 500ml,Bebidas,1500,24\r\n"
                                               "Alfajor,Snacks,900,\r\n")
                                 << Items{item("Gatorade 500ml", 150000, "Bebidas", 24),
                                          item("Alfajor", 90000, "Snacks")}
                                 << QStringList{};
    // Lone carriage returns end the lines here. Titles match whatever their case, outer spaces or
    // order.
    QTest::newRow("titles in capitals, spaced, in another order, by alias")
        << QByteArray(" PRECIO_UNITARIO ,Rubro, Producto ,QTY\r3,Pro shop,Grip,7\r")
        << Items{item("Grip", 300, "Pro shop", 7)} << QStringList{};
    // Left in place, the mark would be part of the first title, which would then not match
    // "nombre".
    QTest::newRow("a byte-order mark before the first title")
        << QByteArray("\xEF\xBB\xBFnombre,precio\nAgua,800\n") << Items{item("Agua", 80000)}
        << QStringList{};
    QTest::newRow("the leftmost of two name columns")
        << QByteArray("name,nombre,price\nLeft,Right,10\n") << Items{item("Left", 1000)}
        << QStringList{};
    // The comma marks decimals and the dot groups thousands, so "1.500,50" is 150050 cents and "$
    // 1.500" is 150000. In 12.5 the dot is a decimal point, giving 1250. Prices with a comma are
    // quoted because the comma also separates fields here.
    QTest::newRow("prices written the Argentine way keep their centavos")
        << QByteArray("nombre,precio\nA,\"1.500,50\"\nB,\"1500,50\"\nC,12.5\nD,$ 1.500\n")
        << Items{item("A", 150050), item("B", 150050), item("C", 1250), item("D", 150000)}
        << QStringList{};
    QTest::newRow("rows without a name are dropped silently")
        << QByteArray("nombre,precio\n,100\n\n   ,5\nE,5\n") << Items{item("E", 500)}
        << QStringList{};
    // Rows are numbered with the titles as row 1, so the first product is "Fila 2". A bad price
    // drops its own row only, and the reading goes on to "Bueno".
    QTest::newRow("an unreadable price is warned by its row")
        << QByteArray("nombre,precio\nSin precio,\nLetras,abc\nNegativo,-5\nBueno,10\n")
        << Items{item("Bueno", 1000)}
        << QStringList{"Fila 2 (Sin precio): precio inválido, se omite.",
                       "Fila 3 (Letras): precio inválido, se omite.",
                       "Fila 4 (Negativo): precio inválido, se omite."};
    // The product form takes a free product: so does the file.
    QTest::newRow("a price of 0 is a free product")
        << QByteArray("nombre,precio\nCortesía,0\nBueno,10\n")
        << Items{item("Cortesía", 0), item("Bueno", 1000)} << QStringList{};
    // A bad stock drops the whole row, not just the stock. An empty one keeps the row without
    // stock, and " 4 " is trimmed to 4.
    QTest::newRow("a negative or broken stock is warned and left out")
        << QByteArray("nombre,precio,stock\nMenos,10,-3\nMedio,10,2.5\nVacío,10,\nBien,10, 4 \n")
        << Items{item("Vacío", 1000), item("Bien", 1000, std::nullopt, 4)}
        << QStringList{"Fila 2 (Menos): stock negativo, se omite.",
                       "Fila 3 (Medio): stock inválido, se omite."};
    QTest::newRow("a category of spaces is none")
        << QByteArray("nombre,precio,categoria\nX,10,   \n") << Items{item("X", 1000)}
        << QStringList{};
    // The byte ED alone is not valid UTF-8, so the title matches nothing and the row has no
    // category, yet the file is still read. The literal is split because the "a" after it would
    // otherwise be taken as another hex digit.
    QTest::newRow("a single-byte accented title is not recognised")
        << QByteArray("nombre,precio,categor\xED"
                      "a\nX,10,Bebidas\n")
        << Items{item("X", 1000)} << QStringList{};
    // With semicolons between fields a comma is plain text, so "Agua, sin gas" and 1500,50 need no
    // quotes, while "Tubo; x3" does.
    QTest::newRow("a spreadsheet in Spanish separates with semicolons")
        << QByteArray("nombre;categoria;precio;stock\r\nAgua, sin gas;Bebidas;1500,50;3\r\n"
                      "\"Tubo; x3\";;12000;\r\n")
        << Items{item("Agua, sin gas", 150050, "Bebidas", 3), item("Tubo; x3", 1200000)}
        << QStringList{};
    // The row has two fields under three titles. The missing cell counts as an empty one: no
    // stock, no warning.
    QTest::newRow("a quoted name with a comma and a missing last cell")
        << QByteArray("nombre,precio,stock\n\"Tubo, x3\",12000\n")
        << Items{item("Tubo, x3", 1200000)} << QStringList{};
  }
  void rowsFollowTheTitlesAndTheirChecks() {
    QFETCH(QByteArray, file);
    QFETCH(Items, rows);
    QFETCH(QStringList, warnings);
    const ProductCsvReading reading = readProductCsv(file);
    QVERIFY2(!reading.failure, qPrintable(reading.failure.value_or(QString())));
    QCOMPARE(reading.warnings, warnings);
    // The sizes must agree before the loop, since at(i) may not go past the end of the rows read.
    QCOMPARE(reading.rows.size(), rows.size());
    for (int i = 0; i < rows.size(); ++i) {
      QCOMPARE(reading.rows.at(i).name, rows.at(i).name);
      QCOMPARE(reading.rows.at(i).priceCents, rows.at(i).priceCents);
      QCOMPARE(reading.rows.at(i).categoryName, rows.at(i).categoryName);
      QCOMPARE(reading.rows.at(i).stockQty, rows.at(i).stockQty);
    }
  }

  void aFileThatIsNoProductListSaysWhy_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("failure");
    // This sentence stands alone when both columns are missing, and follows the name of the
    // missing column when only one is.
    const QString columns =
        QStringLiteral("El CSV debe tener al menos columnas \"nombre\" y \"precio\".");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("El archivo está vacío.");
    QTest::newRow("neither column") << QByteArray("articulo;importe\nA;1\n") << columns;
    QTest::newRow("no price column") << QByteArray("nombre,stock\nA,1\n")
                                     << QStringLiteral("Falta la columna \"precio\". ") + columns;
    // Read with commas, the titles would be one single cell and both columns would be missing.
    // Naming only "nombre" shows that the semicolons were recognised.
    QTest::newRow("no name column, by semicolons")
        << QByteArray("categoria;precio\nA;1\n")
        << QStringLiteral("Falta la columna \"nombre\". ") + columns;
  }
  void aFileThatIsNoProductListSaysWhy() {
    QFETCH(QByteArray, file);
    QFETCH(QString, failure);
    const ProductCsvReading reading = readProductCsv(file);
    QCOMPARE(reading.failure, std::optional<QString>(failure));
    QVERIFY(reading.rows.isEmpty());
  }

  void theResultSaysWhatWasCreatedAndRefused_data() {
    QTest::addColumn<BulkImportResult>("result");
    QTest::addColumn<QString>("created");
    QTest::addColumn<QString>("problems");
    QTest::addColumn<int>("lines");
    // With no new categories the sentence leaves them out, and with no errors the title is empty
    // and no lines are listed.
    QTest::newRow("no new categories")
        << refused(4, 0, 0) << QStringLiteral("Se crearon 4 productos.") << QString() << 0;
    QTest::newRow("new categories")
        << refused(3, 2, 0) << QStringLiteral("Se crearon 3 productos y 2 categorías.") << QString()
        << 0;
    // The title counts all twelve rows but only five are listed. The wording stays plural even for
    // 1.
    QTest::newRow("twelve refused rows")
        << refused(1, 1, 12) << QStringLiteral("Se crearon 1 productos y 1 categorías.")
        << QStringLiteral("12 filas con problemas:") << 5;
  }
  void theResultSaysWhatWasCreatedAndRefused() {
    QFETCH(BulkImportResult, result);
    QFETCH(QString, created);
    QFETCH(QString, problems);
    QFETCH(int, lines);
    QCOMPARE(importCreatedText(result), created);
    QCOMPARE(importProblemsTitle(result), problems);
    const QStringList listed = importProblemLines(result);
    QCOMPARE(listed.size(), lines);
    // Without errors the list is empty, and first() needs at least one entry.
    if (lines > 0) {
      QCOMPARE(listed.first(), QStringLiteral("• Fila 2 (Producto 1): El precio no es válido"));
    }
  }
};

QTEST_MAIN(TestProductCsv)
#include "test_product_csv.moc"
