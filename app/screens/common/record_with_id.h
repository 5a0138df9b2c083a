#pragma once

#include <QList>
#include <QString>

// The record of a loaded list (none while it loads) whose id is `id`, or null.
template <class Record>
const Record *recordWithId(const QList<Record> *records, const QString &id) {
  if (!records) {
    return nullptr;
  }
  for (const Record &record : *records) {
    if (record.id == id) {
      return &record;
    }
  }
  return nullptr;
}
