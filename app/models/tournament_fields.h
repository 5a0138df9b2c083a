#pragma once

#include "core/json/record_fields.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Rules that several tournament records share.
namespace tournament_fields {

// Any JSON value as text: a text as it is, a number as its decimal digits, null as "null".
// Ids that the service stores in free-form settings come back with any type.
QString textOf(const QJsonValue &value);

// A number cut to a whole number (12.7 gives 12); none for anything else or what does not fit.
std::optional<int> truncatedInt(const QJsonValue &value);

// A list whose elements are each taken as their text; absent or null gives an empty list,
// anything but a list fails.
QStringList textsOf(const JsonReader &reader, const char *key);

// A list of records that is looked at only when it is a list: any other value counts as an
// empty list. Its elements must be objects.
template <class Item> void readListWhenList(const FieldRead &read, void *slot) {
  *static_cast<QList<Item> *>(slot) =
      read.reader.value(read.key).isArray() ? read.reader.list<Item>(read.key) : QList<Item>{};
}
template <class T, class Item>
RecordField<T> listWhenList(const char *key, QList<Item> T::*member) {
  return field_detail::bindField(FieldInfo{key, FieldRule::custom, FieldKind::recordList,
                                           std::nullopt, &field_detail::describeOf<Item>},
                                 member, &readListWhenList<Item>,
                                 &field_detail::writeMember<QList<Item>>, nullptr);
}

} // namespace tournament_fields
