/*
 * Splits CSV bytes into records of text fields with libcsv, whose callbacks gather fields into a
 * shared Reading, and picks the separator from the header line.
 */
#include "screens/shop/csv_import_reader.h"

#include <QString>

#include <csv.h>

namespace {

struct Reading {
  QList<QStringList> records;
  QStringList current;
};

void fieldRead(void *data, size_t length, void *reading) {
  auto *state = static_cast<Reading *>(reading);
  // The text is copied because the parser reuses its buffer for the next field.
  state->current.append(
      QString::fromUtf8(static_cast<const char *>(data), static_cast<qsizetype>(length)));
}

void recordRead(int, void *reading) {
  auto *state = static_cast<Reading *>(reading);
  state->records.append(state->current);
  state->current.clear();
}

} // namespace

QList<QStringList> readCsvRecords(const QByteArray &utf8, char separator) {
  csv_parser parser;
  // Every line end outside a field is reported, so a blank line stays a record of its own.
  if (csv_init(&parser, CSV_REPALL_NL) != 0) {
    return {};
  }
  csv_set_delim(&parser, static_cast<unsigned char>(separator));
  Reading reading;
  csv_parse(&parser, utf8.constData(), static_cast<size_t>(utf8.size()), fieldRead, recordRead,
            &reading);
  // A last line without a line end is delivered only here, so this must come before the records
  // are returned.
  csv_fini(&parser, fieldRead, recordRead, &reading);
  csv_free(&parser);
  return reading.records;
}

char csvSeparatorOf(const QByteArray &utf8) {
  const QByteArray header = utf8.left(utf8.indexOf('\n'));
  // "nombre;precio" has one semicolon against no comma, giving ';'; a tie gives the comma.
  return header.count(';') > header.count(',') ? ';' : ',';
}
