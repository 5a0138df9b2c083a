/*
 * Keeps header fields in a flat list, where set, remove, contains and value all find a name
 * through the same linear, case-blind search.
 */
#include "core/http/http_headers.h"

HttpHeaders::HttpHeaders(std::initializer_list<Entry> entries) {
  for (const auto &[name, value] : entries) {
    set(name, value);
  }
}

void HttpHeaders::set(const QString &name, const QString &value) {
  const qsizetype index = indexOf(name);
  if (index < 0) {
    entries_.append({name, value});
  } else {
    // Only the value changes: the field keeps its place and first spelling, so setting "accept"
    // after "Accept" still lists "Accept".
    entries_[index].second = value;
  }
}

void HttpHeaders::remove(const QString &name) {
  const qsizetype index = indexOf(name);
  if (index >= 0) {
    entries_.removeAt(index);
  }
}

bool HttpHeaders::contains(const QString &name) const {
  return indexOf(name) >= 0;
}

QString HttpHeaders::value(const QString &name) const {
  const qsizetype index = indexOf(name);
  return index < 0 ? QString() : entries_.at(index).second;
}

qsizetype HttpHeaders::indexOf(const QString &name) const {
  for (qsizetype i = 0; i < entries_.size(); ++i) {
    if (entries_.at(i).first.compare(name, Qt::CaseInsensitive) == 0) {
      return i;
    }
  }
  return -1;
}
