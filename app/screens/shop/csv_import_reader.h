#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// The records of a CSV text as their fields, every field as text: `separator` separates fields,
// a line ends a record, a field in double quotes may hold commas and line ends (two double
// quotes inside stand for one), and malformed quoting is read as far as it goes. An empty line
// is a record with no fields, so records keep their number. Takes UTF-8 whose line ends are
// already LF.
QList<QStringList> readCsvRecords(const QByteArray &utf8, char separator = ',');

// The separator of a file whose first line holds its column titles: a spreadsheet set to Spanish
// (Argentina) separates with ";", since the comma is its decimal mark; else the comma.
char csvSeparatorOf(const QByteArray &utf8);
