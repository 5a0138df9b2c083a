/*
 * Turns the bytes of a product CSV into items to import, with a warning for most rows it refuses.
 * Line ends are made uniform first, then the reader splits the text and the first record is mapped
 * to column positions. Missing required columns end the reading with a failure and no rows. After
 * that each record stands alone: name, price and stock are checked in that order, and the first
 * problem leaves out that row only.
 */
#include "screens/shop/csv_import_rows.h"

#include "core/format/money_input.h"
#include "screens/shop/csv_import_reader.h"

#include <limits>

namespace {

constexpr QChar byteOrderMark(0xfeff);

// Positions within a record, where -1 means that no title matched. Name and price must be found;
// category and stock may stay at -1.
struct Columns {
  int name = -1;
  int category = -1;
  int price = -1;
  int stock = -1;
};

// A cell's text without the white space around it; a byte-order mark counts as white space.
QString cleaned(QString text) {
  text = text.trimmed();
  // Trimming can uncover a mark and removing a mark can uncover more space, so both repeat until
  // neither end holds a mark.
  while (text.startsWith(byteOrderMark) || text.endsWith(byteOrderMark)) {
    text = (text.startsWith(byteOrderMark) ? text.mid(1) : text.chopped(1)).trimmed();
  }
  return text;
}

// The first title from the left in the list wins.
int columnOf(const QStringList &titles, const QStringList &aliases) {
  for (int i = 0; i < titles.size(); ++i) {
    if (aliases.contains(titles.at(i))) {
      return i;
    }
  }
  return -1;
}

Columns columnsOf(const QStringList &record) {
  QStringList titles;
  for (const QString &title : record) {
    // The aliases are written in lower case, so " Precio " has to become "precio" to match.
    titles.append(cleaned(title).toLower());
  }
  return {.name = columnOf(titles, {"nombre", "name", "producto"}),
          .category = columnOf(titles, {"categoria", "categoría", "category", "rubro"}),
          .price = columnOf(titles, {"precio", "price", "precio_unitario"}),
          .stock = columnOf(titles, {"stock", "cantidad", "qty"})};
}

// Which of the two columns a product needs the titles lack, named; none when both are there.
std::optional<QString> missingColumnsText(const Columns &columns) {
  const QString both =
      QStringLiteral("El CSV debe tener al menos columnas \"nombre\" y \"precio\".");
  if (columns.name < 0 && columns.price < 0) {
    return both;
  }
  if (columns.name < 0 || columns.price < 0) {
    const QString missing = columns.name < 0 ? QStringLiteral("nombre") : QStringLiteral("precio");
    return QStringLiteral("Falta la columna \"") + missing + QStringLiteral("\". ") + both;
  }
  return std::nullopt;
}

QString cellOf(const QStringList &record, int column) {
  // A missing column and a record shorter than the header both read as an empty cell, so a row
  // that stops before its stock column counts as unlimited stock.
  return column >= 0 && column < record.size() ? cleaned(record.at(column)) : QString();
}

// Row 3 named Agua with a bad price gives "Fila 3 (Agua): precio inválido, se omite."
QString warning(int row, const QString &name, const QString &what) {
  return QStringLiteral("Fila ") + QString::number(row) + QStringLiteral(" (") + name +
         QStringLiteral("): ") + what + QStringLiteral(", se omite.");
}

// The units in a stock cell: empty is unlimited; else a whole number, refused when it is not
// one or is negative.
struct Stock {
  // Both members unset means unlimited stock; when problem is set, the row must be refused and
  // units ignored.
  std::optional<int> units{};
  std::optional<QString> problem{};
};

Stock stockOf(const QString &cell) {
  if (cell.isEmpty()) {
    return {};
  }
  bool whole = false;
  // Parsing into a wider type lets 3000000000 be read and then refused for not fitting an int,
  // while "12,5" fails the parse itself.
  const qlonglong units = cell.toLongLong(&whole);
  if (!whole || units > std::numeric_limits<int>::max()) {
    return {.units = std::nullopt, .problem = QStringLiteral("stock inválido")};
  }
  if (units < 0) {
    return {.units = std::nullopt, .problem = QStringLiteral("stock negativo")};
  }
  return {.units = int(units), .problem = std::nullopt};
}

} // namespace

ProductCsvReading readProductCsv(const QByteArray &content) {
  QString text = QString::fromUtf8(content);
  // The pairs must go before the lone carriage returns: otherwise each "\r\n" would become two
  // line ends, adding a blank record and shifting the row numbers in the warnings.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const QByteArray utf8 = text.toUtf8();
  const QList<QStringList> records = readCsvRecords(utf8, csvSeparatorOf(utf8));
  if (records.isEmpty()) {
    return {.failure = QStringLiteral("El archivo está vacío.")};
  }
  const Columns columns = columnsOf(records.first());
  if (const std::optional<QString> missing = missingColumnsText(columns)) {
    return {.failure = *missing};
  }
  ProductCsvReading reading;
  for (int i = 1; i < records.size(); ++i) {
    const QStringList &record = records.at(i);
    // Index 1 is row 2, as the titles are row 1. Records are counted, not lines, so a quoted field
    // with line ends inside does not advance the number.
    const int row = i + 1;
    const QString name = cellOf(record, columns.name);
    // The name is checked first, so blank lines, which have no fields, pass without a warning.
    if (name.isEmpty()) {
      continue;
    }
    // A price of 0 is a free product, as the product form takes it.
    const std::optional<qint64> price = readTypedCents(cellOf(record, columns.price)).value;
    if (!price) {
      reading.warnings.append(warning(row, name, QStringLiteral("precio inválido")));
      continue;
    }
    const Stock stock = stockOf(cellOf(record, columns.stock));
    if (stock.problem) {
      reading.warnings.append(warning(row, name, *stock.problem));
      continue;
    }
    BulkImportItem item{.name = name, .priceCents = *price};
    const QString category = cellOf(record, columns.category);
    // A blank category leaves categoryName unset instead of sending an empty name.
    if (!category.isEmpty()) {
      item.categoryName = category;
    }
    item.stockQty = stock.units;
    reading.rows.append(item);
  }
  return reading;
}
