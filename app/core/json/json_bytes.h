#pragma once

#include "core/json/iso_time.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <type_traits>

// Reading a list answer straight from its bytes into records, by the records' own field
// tables, without building Qt's JSON of it first: for the long lists (a month of bookings),
// where Qt's JSON alone took longer than everything else that reading them does.
//
// The parser is known to one file only (record_fields_bytes.cpp): its header is large, and
// every file that saw it would pay for it. Here a value of the parsed document is opaque.
//
// Reading from bytes is all or nothing, and never decides what an answer means: a value that
// Qt's reading might take otherwise (a fraction where an integer goes, a key twice, a
// missing key a record needs, anything its table reads by a rule of its own) stops it, and the
// answer is read again through Qt's JSON, which gives the record or says why not, as ever.

// A value inside a document parsed from bytes.
struct BytesValue;

// Thrown by a byte reader that leaves the answer to Qt's JSON.
struct BytesRefused {};

// What the byte reader of one key is handed: its value, or null when the key is absent.
struct BytesFieldRead {
  const BytesValue *value = nullptr;
  TimeZoneRule zone = TimeZoneRule::Local;
  bool required = false;
};

using BytesFieldReader = void (*)(const BytesFieldRead &read, void *slot);

namespace field_bytes {

// The value types read from bytes; any other member (an object, a nested record, a rule of the
// record's own) has no byte reader.
#define QUORVANE_BYTES_VALUES(X)                                                                   \
  X(QString) X(bool) X(int) X(qint64) X(double) X(QDateTime) X(QDate) X(QStringList)

template <class V> constexpr bool readsFromBytes() {
  return std::is_same_v<V, QString> || std::is_same_v<V, bool> || std::is_same_v<V, int> ||
         std::is_same_v<V, qint64> || std::is_same_v<V, double> || std::is_same_v<V, QDateTime> ||
         std::is_same_v<V, QDate> || std::is_same_v<V, QStringList>;
}

// A key that is absent or null: true, or a refusal when the table needs the value.
bool isAbsent(const BytesFieldRead &read);

// A present value that is not null, of type V; anything else refuses. Compiled for the value
// types above in record_fields_bytes.cpp.
template <class V> V readValue(const BytesValue &value, TimeZoneRule zone);

template <class V> void readPlain(const BytesFieldRead &read, void *slot) {
  if (!isAbsent(read)) {
    *static_cast<V *>(slot) = readValue<V>(*read.value, read.zone);
  }
}

template <class V> void readOptional(const BytesFieldRead &read, void *slot) {
  auto &member = *static_cast<std::optional<V> *>(slot);
  if (isAbsent(read)) {
    member.reset();
  } else {
    member = readValue<V>(*read.value, read.zone);
  }
}

template <class V> void readChecked(const BytesFieldRead &read, void *) {
  if (!isAbsent(read)) {
    (void)readValue<V>(*read.value, read.zone);
  }
}

// The byte readers of a member of type V under each rule; none for a type read otherwise.
template <class V> constexpr BytesFieldReader plainReader() {
  if constexpr (readsFromBytes<V>()) {
    return &readPlain<V>;
  } else {
    return nullptr;
  }
}
template <class V> constexpr BytesFieldReader optionalReader() {
  if constexpr (readsFromBytes<V>()) {
    return &readOptional<V>;
  } else {
    return nullptr;
  }
}
template <class V> constexpr BytesFieldReader checkedReader() {
  if constexpr (readsFromBytes<V>()) {
    return &readChecked<V>;
  } else {
    return nullptr;
  }
}

} // namespace field_bytes
