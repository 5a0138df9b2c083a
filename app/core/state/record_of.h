#pragma once

#include "core/state/async_value.h"

#include <QList>
#include <QString>

#include <optional>

// The record of `records` whose id is `id`, or null.
template <class T> const T *recordIn(const QList<T> &records, const QString &id) {
  for (const T &record : records) {
    if (record.id == id) {
      return &record;
    }
  }
  return nullptr;
}

// One record of a loaded list, as an async value of its own: loading while the list first
// loads, the list's failure while it has none, and once it is there the record with `id`, or
// nothing when the loaded list lacks it (a page shows its "not found" face). A reload of the
// list, and a failed one, keep the record found before, as the list keeps its rows.
template <class T>
AsyncValue<std::optional<T>> recordOf(const AsyncValue<QList<T>> &list, const QString &id) {
  const QList<T> *records = list.valueOrNull();
  if (!records) {
    return list.hasError() ? AsyncValue<std::optional<T>>::failure(list.error())
                           : AsyncValue<std::optional<T>>::loading();
  }
  const T *found = recordIn(*records, id);
  const auto shown =
      AsyncValue<std::optional<T>>::data(found ? std::optional<T>(*found) : std::nullopt);
  if (list.hasError()) {
    return AsyncValue<std::optional<T>>::failure(list.error()).withPrevious(shown);
  }
  if (list.isLoading()) {
    return AsyncValue<std::optional<T>>::loading().withPrevious(shown);
  }
  return shown;
}
