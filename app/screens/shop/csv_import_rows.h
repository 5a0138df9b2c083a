#pragma once

#include "repositories/shop_repository.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What a product file gave: the rows ready to send, in file order, and a warning per row left
// out; or, when the file cannot be read as products at all, the reason alone.
struct ProductCsvReading {
  std::optional<QString> failure{};
  QList<BulkImportItem> rows{};
  QStringList warnings{};
};

// Reads a product file made in a spreadsheet: its first record names the columns (by the
// aliases of each, in any order and any case), and each later record is a product. A row
// without a name is skipped; one whose price is not a price, or whose stock is not a whole
// number of units or is negative, is left out with a warning naming its row (the titles are
// row 1).
ProductCsvReading readProductCsv(const QByteArray &content);
