#pragma once

#include "core/json/json_bytes.h"
#include "core/json/json_reader.h"
#include "core/json/json_value.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <cstring>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

// One table per record says, for every JSON key it looks at, which member holds it and by
// which rule; one reader and one writer serve every table:
//
//   const RecordFields<ClubPolicyOut> &ClubPolicyOut::fields() {
//     using R = ClubPolicyOut;
//     static const RecordFields<R> table("ClubPolicyOut", {
//         field::checkRequired<QString>("club_id"),
//         field::byDefault("cancellation_cutoff_minutes", &R::cancellationCutoffMinutes),
//         field::optional("alias", &R::alias),
//         field::required("created_at", &R::createdAt, TimeZoneRule::Local),
//     });
//     return table;
//   }
//   // in the struct:
//   static ClubPolicyOut fromJson(const QJsonObject &json) { return fields().read(json); }
//
// Rules: `required` fails when the key is missing or null; `optional` (a std::optional member)
// gives none; `byDefault` keeps the member's initialiser, so the struct is the one place where
// a default is written; `checkRequired` / `checkOptional` type-check a key that is not kept.
// Any rule fails on a value of another JSON type. Times name how a text without a zone is read.
//
// A field is plain data: the reading and writing functions of its member's type, and where the
// member sits. The functions for the value types the JSON reader knows are compiled once
// (record_fields.cpp) and shared by every record, so a table costs its file little to compile.

// `custom` keys follow a rule of their own that the record's code states.
enum class FieldRule { required, optional, byDefault, custom, checkedRequired, checkedOptional };
enum class FieldKind {
  text,
  boolean,
  integer,
  number,
  time,
  date,
  textList,
  object,
  record,
  recordList,
  any
};

// What a table says about one key, for tests that go over every table.
struct FieldInfo {
  const char *key = "";
  FieldRule rule = FieldRule::byDefault;
  FieldKind kind = FieldKind::any;
  std::optional<TimeZoneRule> zone; // times only
  // Nested records: their own table's description.
  QList<FieldInfo> (*nested)() = nullptr;

  bool isKept() const {
    return rule != FieldRule::checkedRequired && rule != FieldRule::checkedOptional;
  }
};

// What the reader of one key is handed.
struct FieldRead {
  const JsonReader &reader;
  const char *key;
  TimeZoneRule zone;
  bool required;
  void (*custom)(); // a custom rule's own function, cast back to its type by its reader
};

// Reads one key into the member at `slot` (null for a key that is only checked).
using FieldReader = void (*)(const FieldRead &read, void *slot);
// Writes the member at `slot` under its key.
using FieldWriter = void (*)(const void *slot, const char *key, QJsonObject &json);

// One key of a table, whatever record it belongs to.
struct ErasedField {
  FieldInfo info;
  FieldReader read = nullptr;
  FieldWriter write = nullptr; // null for keys that are not kept
  // Where the member sits in a value: the bytes of its pointer to member, and the function
  // that applies them. Null for keys that are not kept.
  void *(*at)(void *value, const unsigned char *member) = nullptr;
  alignas(std::ptrdiff_t) unsigned char member[sizeof(std::ptrdiff_t)] = {};
  TimeZoneRule zone = TimeZoneRule::Local;
  void (*custom)() = nullptr;
  // Reads the key from bytes (json_bytes.h); null for a key read only through Qt's JSON.
  BytesFieldReader readBytes = nullptr;
};

// A field of a T's table: the type keeps a member of another record out of T's table.
template <class T> struct RecordField : ErasedField {};

// What every table shares, compiled once.
class RecordTable {
public:
  // How a list of the table's records grows, for the reading from bytes that does not know
  // their type: `append` adds a record from its own initialisers and gives its address.
  struct ListBuilder {
    void *list;
    void (*reserve)(void *list, qsizetype count);
    void *(*append)(void *list);
  };

  const char *record() const { return record_; }
  QList<FieldInfo> describe() const;
  // Reads a list answer straight from its bytes (json_bytes.h); false when it leaves the answer
  // to Qt's JSON, with the list in any state.
  bool readListFromBytes(const QByteArray &body, const ListBuilder &builder) const;

protected:
  explicit RecordTable(const char *record) : record_(record) {}
  void add(const ErasedField &field);
  // Reads every key of the table into `value`, which starts from its own initialisers.
  void readInto(const QJsonObject &json, void *value) const;
  // Every kept key, none as null; keys that are only checked are not written.
  QJsonObject writeFrom(const void *value) const;

private:
  // Where the keys of the last object read stood in the table (record_fields_bytes.cpp).
  struct KeyGuesses;
  // Throws BytesRefused for anything it leaves to Qt's JSON.
  void readBytesInto(const BytesValue &object, void *value, KeyGuesses &guesses) const;

  const char *record_;
  QList<ErasedField> fields_;
  QHash<QString, QList<qsizetype>> fieldsOfKey_;
  // The keys and their fields in the keys' order, for the reading from bytes.
  QList<std::pair<std::string_view, qsizetype>> byKey_;
};

template <class T> class RecordFields : public RecordTable {
public:
  RecordFields(const char *record, std::initializer_list<RecordField<T>> fields)
      : RecordTable(record) {
    for (const RecordField<T> &field : fields) {
      add(field);
    }
  }

  T read(const QJsonObject &json) const {
    T value{};
    readInto(json, &value);
    return value;
  }

  QJsonObject write(const T &value) const { return writeFrom(&value); }

  // A list answer read straight from its bytes; none when it is left to Qt's JSON. Only for a
  // record that its table reads alone (its fromJson is `fields().read`).
  std::optional<QList<T>> readList(const QByteArray &body) const {
    QList<T> list;
    const ListBuilder builder{
        &list, [](void *to, qsizetype count) { static_cast<QList<T> *>(to)->reserve(count); },
        [](void *to) -> void * { return &static_cast<QList<T> *>(to)->emplaceBack(); }};
    if (!readListFromBytes(body, builder)) {
      return std::nullopt;
    }
    return list;
  }
};

namespace field_detail {

template <class V> struct IsOptional : std::false_type {};
template <class V> struct IsOptional<std::optional<V>> : std::true_type { using Value = V; };
template <class V> struct IsList : std::false_type {};
template <class V> struct IsList<QList<V>> : std::true_type { using Item = V; };

template <class V> constexpr bool isTime = std::is_same_v<V, QDateTime>;

// A key that is absent or null: none, or a failure under a rule that needs the value.
bool isAbsent(const JsonReader &reader, const char *key, bool required);

// Reads one present value of type V; absent or null gives none.
template <class V>
std::optional<V> readValue(const JsonReader &reader, const char *key, TimeZoneRule zone) {
  if constexpr (std::is_same_v<V, QString>) {
    return reader.optionalString(key);
  } else if constexpr (std::is_same_v<V, bool>) {
    return reader.optionalBool(key);
  } else if constexpr (std::is_same_v<V, int>) {
    return reader.optionalInt(key);
  } else if constexpr (std::is_same_v<V, qint64>) {
    return reader.optionalInt64(key);
  } else if constexpr (std::is_same_v<V, double>) {
    return reader.optionalNumber(key);
  } else if constexpr (isTime<V>) {
    return reader.optionalTime(key, zone);
  } else if constexpr (std::is_same_v<V, QDate>) {
    return reader.optionalDate(key);
  } else if constexpr (std::is_same_v<V, QJsonObject>) {
    return reader.optionalObject(key);
  } else if constexpr (std::is_same_v<V, QJsonValue>) {
    return isAbsent(reader, key, false) ? std::nullopt : std::optional(reader.value(key));
  } else if constexpr (std::is_same_v<V, QStringList>) {
    return isAbsent(reader, key, false) ? std::nullopt : std::optional(reader.stringList(key));
  } else if constexpr (IsList<V>::value) {
    using Item = typename IsList<V>::Item;
    return isAbsent(reader, key, false) ? std::nullopt : std::optional(reader.list<Item>(key));
  } else {
    return reader.optionalRecord<V>(key);
  }
}

// A member that is not a std::optional: a value read replaces its initialiser.
template <class V> void readPlain(const FieldRead &read, void *slot) {
  if (std::optional<V> value = readValue<V>(read.reader, read.key, read.zone)) {
    *static_cast<V *>(slot) = std::move(*value);
  } else {
    isAbsent(read.reader, read.key, read.required);
  }
}

template <class V> void readOptional(const FieldRead &read, void *slot) {
  *static_cast<std::optional<V> *>(slot) = readValue<V>(read.reader, read.key, read.zone);
}

// A key that is only type-checked.
template <class V> void readChecked(const FieldRead &read, void *) {
  if (!readValue<V>(read.reader, read.key, read.zone)) {
    isAbsent(read.reader, read.key, read.required);
  }
}

template <class M> void writeMember(const void *slot, const char *key, QJsonObject &json) {
  json.insert(QLatin1StringView(key), toJsonValue(*static_cast<const M *>(slot)));
}

template <class M> void readCustom(const FieldRead &read, void *slot) {
  const auto own = reinterpret_cast<M (*)(const JsonReader &, const char *)>(read.custom);
  *static_cast<M *>(slot) = own(read.reader, read.key);
}

template <class T, class M> void *memberAt(void *value, const unsigned char *bytes) {
  M T::*member = nullptr;
  std::memcpy(&member, bytes, sizeof member);
  return &(static_cast<T *>(value)->*member);
}

// The value types of the JSON reader, whose reading and writing record_fields.cpp compiles
// once for every record.
#define QUORVANE_FIELD_VALUES(X)                                                                   \
  X(QString)                                                                                       \
  X(bool)                                                                                          \
  X(int) X(qint64) X(double) X(QDateTime) X(QDate) X(QJsonObject) X(QJsonValue) X(QStringList)
#define QUORVANE_FIELD_FUNCTIONS(prefix, V)                                                        \
  prefix template void readPlain<V>(const FieldRead &, void *);                                    \
  prefix template void readOptional<V>(const FieldRead &, void *);                                 \
  prefix template void readChecked<V>(const FieldRead &, void *);                                  \
  prefix template void writeMember<V>(const void *, const char *, QJsonObject &);                  \
  prefix template void writeMember<std::optional<V>>(const void *, const char *, QJsonObject &);
#define QUORVANE_EXTERN_FIELD_FUNCTIONS(V) QUORVANE_FIELD_FUNCTIONS(extern, V)
QUORVANE_FIELD_VALUES(QUORVANE_EXTERN_FIELD_FUNCTIONS)
#undef QUORVANE_EXTERN_FIELD_FUNCTIONS

template <class V> constexpr FieldKind kindOf() {
  if constexpr (std::is_same_v<V, QString>) {
    return FieldKind::text;
  } else if constexpr (std::is_same_v<V, bool>) {
    return FieldKind::boolean;
  } else if constexpr (std::is_same_v<V, int> || std::is_same_v<V, qint64>) {
    return FieldKind::integer;
  } else if constexpr (std::is_same_v<V, double>) {
    return FieldKind::number;
  } else if constexpr (isTime<V>) {
    return FieldKind::time;
  } else if constexpr (std::is_same_v<V, QDate>) {
    return FieldKind::date;
  } else if constexpr (std::is_same_v<V, QJsonObject>) {
    return FieldKind::object;
  } else if constexpr (std::is_same_v<V, QJsonValue>) {
    return FieldKind::any;
  } else if constexpr (std::is_same_v<V, QStringList>) {
    return FieldKind::textList;
  } else if constexpr (IsList<V>::value) {
    return FieldKind::recordList;
  } else {
    return FieldKind::record;
  }
}

template <class V> QList<FieldInfo> describeOf() {
  return V::fields().describe();
}

template <class V> constexpr QList<FieldInfo> (*nestedOf())() {
  if constexpr (IsList<V>::value && !std::is_same_v<V, QStringList>) {
    return nestedOf<typename IsList<V>::Item>();
  } else if constexpr (requires { V::fields().describe(); }) {
    return &describeOf<V>;
  } else {
    return nullptr;
  }
}

// A member's nested table, through the optional that may hold it.
template <class M> constexpr QList<FieldInfo> (*nestedOfMember())() {
  if constexpr (IsOptional<M>::value) {
    return nestedOf<typename IsOptional<M>::Value>();
  } else {
    return nestedOf<M>();
  }
}

// A field of `member` with the given description, reader and writer.
template <class T, class M>
RecordField<T> bindField(const FieldInfo &info, M T::*member, FieldReader read, FieldWriter write,
                         BytesFieldReader readBytes, TimeZoneRule zone = TimeZoneRule::Local,
                         void (*custom)() = nullptr) {
  static_assert(sizeof member <= sizeof(ErasedField::member));
  RecordField<T> field;
  field.info = info;
  field.read = read;
  field.write = write;
  field.at = &memberAt<T, M>;
  std::memcpy(field.member, &member, sizeof member);
  field.zone = zone;
  field.custom = custom;
  field.readBytes = readBytes;
  return field;
}

template <class T, class M>
RecordField<T> make(const char *key, M T::*member, FieldRule rule, TimeZoneRule zone,
                    std::optional<TimeZoneRule> shownZone) {
  if constexpr (IsOptional<M>::value) {
    using V = typename IsOptional<M>::Value;
    return bindField(FieldInfo{key, rule, kindOf<V>(), shownZone, nestedOf<V>()}, member,
                     &readOptional<V>, &writeMember<M>, field_bytes::optionalReader<V>(), zone);
  } else {
    return bindField(FieldInfo{key, rule, kindOf<M>(), shownZone, nestedOf<M>()}, member,
                     &readPlain<M>, &writeMember<M>, field_bytes::plainReader<M>(), zone);
  }
}

template <class M> constexpr bool needsZone() {
  if constexpr (IsOptional<M>::value) {
    return isTime<typename IsOptional<M>::Value>;
  } else {
    return isTime<M>;
  }
}

} // namespace field_detail

namespace field {

// The key must be there, not null, of the member's type.
template <class T, class M> RecordField<T> required(const char *key, M T::*member) {
  static_assert(!field_detail::IsOptional<M>::value, "a std::optional member takes optional");
  static_assert(!field_detail::needsZone<M>(), "a time names how a text without a zone is read");
  return field_detail::make(key, member, FieldRule::required, TimeZoneRule::Local, std::nullopt);
}
template <class T, class M>
RecordField<T> required(const char *key, M T::*member, TimeZoneRule zone) {
  static_assert(!field_detail::IsOptional<M>::value, "a std::optional member takes optional");
  static_assert(field_detail::needsZone<M>(), "only times take a zone rule");
  return field_detail::make(key, member, FieldRule::required, zone, zone);
}

// A std::optional member: absent or null gives none.
template <class T, class M> RecordField<T> optional(const char *key, M T::*member) {
  static_assert(field_detail::IsOptional<M>::value, "optional takes a std::optional member");
  static_assert(!field_detail::needsZone<M>(), "a time names how a text without a zone is read");
  return field_detail::make(key, member, FieldRule::optional, TimeZoneRule::Local, std::nullopt);
}
template <class T, class M>
RecordField<T> optional(const char *key, M T::*member, TimeZoneRule zone) {
  static_assert(field_detail::IsOptional<M>::value, "optional takes a std::optional member");
  static_assert(field_detail::needsZone<M>(), "only times take a zone rule");
  return field_detail::make(key, member, FieldRule::optional, zone, zone);
}

// Absent or null keeps the member's initialiser (an empty list for lists).
template <class T, class M> RecordField<T> byDefault(const char *key, M T::*member) {
  static_assert(!field_detail::IsOptional<M>::value, "a std::optional member takes optional");
  static_assert(!field_detail::needsZone<M>(), "a time names how a text without a zone is read");
  return field_detail::make(key, member, FieldRule::byDefault, TimeZoneRule::Local, std::nullopt);
}
template <class T, class M>
RecordField<T> byDefault(const char *key, M T::*member, TimeZoneRule zone) {
  static_assert(!field_detail::IsOptional<M>::value, "a std::optional member takes optional");
  static_assert(field_detail::needsZone<M>(), "only times take a zone rule");
  return field_detail::make(key, member, FieldRule::byDefault, zone, zone);
}

// A key with a rule of its own: `read(reader, key)` gives the member's value. Written as the
// member's JSON form.
template <class T, class M>
RecordField<T> custom(const char *key, M T::*member, FieldKind kind,
                      std::type_identity_t<M> (*read)(const JsonReader &, const char *)) {
  return field_detail::bindField(
      FieldInfo{key, FieldRule::custom, kind, std::nullopt, field_detail::nestedOfMember<M>()},
      member, &field_detail::readCustom<M>, &field_detail::writeMember<M>, nullptr,
      TimeZoneRule::Local, reinterpret_cast<void (*)()>(read));
}

// A key that is type-checked but not kept; it fits any record's table.
template <class V> class CheckedField {
public:
  CheckedField(const char *key, bool required) : key_(key), required_(required) {}

  template <class T> operator RecordField<T>() const {
    RecordField<T> field;
    field.info =
        FieldInfo{key_, required_ ? FieldRule::checkedRequired : FieldRule::checkedOptional,
                  field_detail::kindOf<V>(), std::nullopt, field_detail::nestedOf<V>()};
    field.read = &field_detail::readChecked<V>;
    field.readBytes = field_bytes::checkedReader<V>();
    return field;
  }

private:
  const char *key_;
  bool required_;
};

template <class V> CheckedField<V> checkRequired(const char *key) {
  return CheckedField<V>(key, true);
}
template <class V> CheckedField<V> checkOptional(const char *key) {
  return CheckedField<V>(key, false);
}

} // namespace field
