#pragma once

#include "core/json/json_reader.h"
#include "core/json/json_value.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVarLengthArray>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <type_traits>

// One table per record says, for every JSON key it looks at, which member holds it and by
// which rule; one reader and one writer serve every table:
//
//   const RecordFields<ClubPolicyOut> &ClubPolicyOut::fields() {
//     static const RecordFields<ClubPolicyOut> table("ClubPolicyOut", {
//         field::checkRequired<QString>("club_id"),
//         field::byDefault("cancellation_cutoff_minutes",
//         &ClubPolicyOut::cancellationCutoffMinutes), field::optional("alias",
//         &ClubPolicyOut::alias), field::required("created_at", &ClubPolicyOut::createdAt,
//         TimeZoneRule::Local),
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
  std::function<QList<FieldInfo>()> nested;

  bool isKept() const {
    return rule != FieldRule::checkedRequired && rule != FieldRule::checkedOptional;
  }
};

template <class T> struct RecordField {
  FieldInfo info;
  std::function<void(const JsonReader &, T &)> read;
  std::function<void(const T &, QJsonObject &)> write; // empty for keys that are not kept
};

template <class T> class RecordFields {
public:
  RecordFields(const char *record, std::initializer_list<RecordField<T>> fields)
      : record_(record), fields_(fields) {
    for (qsizetype i = 0; i < fields_.size(); ++i) {
      fieldsOfKey_[QString::fromLatin1(fields_[i].info.key)].append(i);
    }
  }

  const char *record() const { return record_; }

  // Starts from the struct's own initialisers and reads every key of the table. One pass over
  // the object finds where each key sits: searching the object once per key of the table cost
  // more than the rest of the reading in long answers.
  T read(const QJsonObject &json) const {
    JsonReader reader(json, record_);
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
    T value{};
    for (qsizetype i = 0; i < fields_.size(); ++i) {
      reader.hint(fields_[i].info.key, at[i]);
      fields_[i].read(reader, value);
    }
    return value;
  }

  // Every kept key, none as null; keys that are only checked are not written.
  QJsonObject write(const T &value) const {
    QJsonObject json;
    for (const RecordField<T> &field : fields_) {
      if (field.write) {
        field.write(value, json);
      }
    }
    return json;
  }

  QList<FieldInfo> describe() const {
    QList<FieldInfo> infos;
    for (const RecordField<T> &field : fields_) {
      infos.append(field.info);
    }
    return infos;
  }

private:
  const char *record_;
  QList<RecordField<T>> fields_;
  QHash<QString, QList<qsizetype>> fieldsOfKey_;
};

namespace field_detail {

template <class V> struct IsOptional : std::false_type {};
template <class V> struct IsOptional<std::optional<V>> : std::true_type { using Value = V; };
template <class V> struct IsList : std::false_type {};
template <class V> struct IsList<QList<V>> : std::true_type { using Item = V; };

template <class V> constexpr bool isTime = std::is_same_v<V, QDateTime>;

// A key that is absent or null: none, or a failure under a rule that needs the value.
inline bool isAbsent(const JsonReader &reader, const char *key, bool required) {
  const QJsonValue value = reader.value(key);
  if (!value.isUndefined() && !value.isNull()) {
    return false;
  }
  if (required) {
    reader.fail(key, value.isNull() ? QStringLiteral("is null") : QStringLiteral("is missing"));
  }
  return true;
}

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

template <class V> std::function<QList<FieldInfo>()> nestedOf() {
  if constexpr (IsList<V>::value && !std::is_same_v<V, QStringList>) {
    return nestedOf<typename IsList<V>::Item>();
  } else if constexpr (requires { V::fields().describe(); }) {
    return [] { return V::fields().describe(); };
  } else {
    return {};
  }
}

// A member's nested table, through the optional that may hold it.
template <class M> std::function<QList<FieldInfo>()> nestedOfMember() {
  if constexpr (IsOptional<M>::value) {
    return nestedOf<typename IsOptional<M>::Value>();
  } else {
    return nestedOf<M>();
  }
}

template <class V>
FieldInfo infoOf(const char *key, FieldRule rule, std::optional<TimeZoneRule> zone) {
  return FieldInfo{key, rule, kindOf<V>(), zone, nestedOf<V>()};
}

template <class T, class M> auto writerOf(const char *key, M T::*member) {
  return [key, member](const T &value, QJsonObject &json) {
    json.insert(QLatin1StringView(key), toJsonValue(value.*member));
  };
}

template <class T, class M>
RecordField<T> make(const char *key, M T::*member, FieldRule rule, TimeZoneRule zone,
                    std::optional<TimeZoneRule> shownZone) {
  if constexpr (IsOptional<M>::value) {
    using V = typename IsOptional<M>::Value;
    return {infoOf<V>(key, rule, shownZone),
            [key, member, zone](const JsonReader &reader, T &value) {
              value.*member = readValue<V>(reader, key, zone);
            },
            writerOf(key, member)};
  } else {
    const bool needed = rule == FieldRule::required;
    return {infoOf<M>(key, rule, shownZone),
            [key, member, zone, needed](const JsonReader &reader, T &value) {
              if (std::optional<M> read = readValue<M>(reader, key, zone)) {
                value.*member = std::move(*read);
              } else {
                isAbsent(reader, key, needed);
              }
            },
            writerOf(key, member)};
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
template <class T, class M, class Read>
RecordField<T> custom(const char *key, M T::*member, FieldKind kind, Read read) {
  return {FieldInfo{key, FieldRule::custom, kind, std::nullopt, field_detail::nestedOfMember<M>()},
          [key, member, read](const JsonReader &reader, T &value) {
            value.*member = read(reader, key);
          },
          field_detail::writerOf(key, member)};
}

// A key that is type-checked but not kept; it fits any record's table.
template <class V> class CheckedField {
public:
  CheckedField(const char *key, bool required) : key_(key), required_(required) {}

  template <class T> operator RecordField<T>() const {
    const char *key = key_;
    const bool required = required_;
    return {
        field_detail::infoOf<V>(
            key, required ? FieldRule::checkedRequired : FieldRule::checkedOptional, std::nullopt),
        [key, required](const JsonReader &reader, T &) {
          if (!field_detail::readValue<V>(reader, key, TimeZoneRule::Local)) {
            field_detail::isAbsent(reader, key, required);
          }
        },
        {}};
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
