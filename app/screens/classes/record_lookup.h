#pragma once

#include <QList>
#include <QString>

// The first record of a loaded list whose id is `id`; null when the list is not at hand or
// lacks it.
template <class T> const T *recordWithId(const QList<T> *records, const QString &id) {
  if (!records) {
    return nullptr;
  }
  for (const T &record : *records) {
    if (record.id == id) {
      return &record;
    }
  }
  return nullptr;
}
