/*
 * Runs a table of type-erased fields over a JSON object in both directions. Adding a field also
 * records its position in two key indexes. Reading first locates the object's keys, then calls the
 * field readers in table order; writing calls the writers in that same order.
 */
#include "core/json/record_fields.h"

#include <QVarLengthArray>

#include <algorithm>
#include <string_view>

void RecordTable::add(const ErasedField &field) {
  // The size before the append below is the new field's position, so both indexes are filled
  // first: a third field gets 2.
  fieldsOfKey_[QString::fromLatin1(field.info.key)].append(fields_.size());
  const std::pair<std::string_view, qsizetype> entry(field.info.key, fields_.size());
  // An equal key goes after those already there, so duplicates keep their table order.
  const auto later =
      std::upper_bound(byKey_.cbegin(), byKey_.cend(), entry,
                       [](const auto &key, const auto &other) { return key.first < other.first; });
  byKey_.insert(later - byKey_.cbegin(), entry);
  fields_.append(field);
}

// One pass over the object finds where each key sits: searching the object once per key of
// the table cost more than the rest of the reading in long answers.
void RecordTable::readInto(const QJsonObject &json, void *value) const {
  JsonReader reader(json, record_);
  // Hints are positions in the reader's own object, so the pass walks that one and not the
  // argument.
  const QJsonObject &object = reader.json();
  QVarLengthArray<QJsonObject::const_iterator, 48> at(fields_.size());
  std::fill(at.begin(), at.end(), object.constEnd());
  for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
    const auto found = fieldsOfKey_.constFind(it.key());
    if (found != fieldsOfKey_.constEnd()) {
      for (const qsizetype index : *found) {
        at[index] = it;
      }
    }
  }
  for (qsizetype i = 0; i < fields_.size(); ++i) {
    const ErasedField &field = fields_[i];
    reader.hint(field.info.key, at[i]);
    const bool required =
        field.info.rule == FieldRule::required || field.info.rule == FieldRule::checkedRequired;
    const FieldRead read{reader, field.info.key, field.zone, required, field.custom};
    field.read(read, field.at ? field.at(value, field.member) : nullptr);
  }
}

QJsonObject RecordTable::writeFrom(const void *value) const {
  QJsonObject json;
  for (const ErasedField &field : fields_) {
    // Keys that are only checked have neither a writer nor an accessor, so this test also guards
    // the call through at.
    if (field.write) {
      // Only the member's address is taken here; the writer reads it as const.
      field.write(field.at(const_cast<void *>(value), field.member), field.info.key, json);
    }
  }
  return json;
}

QList<FieldInfo> RecordTable::describe() const {
  QList<FieldInfo> infos;
  infos.reserve(fields_.size());
  for (const ErasedField &field : fields_) {
    infos.append(field.info);
  }
  return infos;
}

namespace field_detail {

bool isAbsent(const JsonReader &reader, const char *key, bool required) {
  const QJsonValue value = reader.value(key);
  if (!value.isUndefined() && !value.isNull()) {
    return false;
  }
  if (required) {
    reader.fail(key, value.isNull() ? QStringLiteral("is null") : QStringLiteral("is missing"));
  }
  return true;
}

// The empty prefix turns the header's extern declarations into the one set of instantiations every
// record links to.
#define QUORVANE_DEFINE_FIELD_FUNCTIONS(V) QUORVANE_FIELD_FUNCTIONS(, V)
QUORVANE_FIELD_VALUES(QUORVANE_DEFINE_FIELD_FUNCTIONS)

} // namespace field_detail
