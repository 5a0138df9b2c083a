#pragma once

#include "core/json/format_error.h"
#include "core/json/iso_time.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Strict reading of one JSON object into a record:
//
//   JsonReader r(json, "ClubOut");
//   return {.id = r.requiredString("id"), .city = r.optionalString("city"),
//           .isVisible = r.boolean("is_visible", true),
//           .createdAt = r.requiredTime("created_at", TimeZoneRule::Local)};
//
// Every key looked at is type-checked. required*: missing or null fails. optional*: absent or
// null gives no value. The forms with a default (string, integer, boolean...) give the default
// when absent or null. A value of another JSON type always fails, as does an integer key
// holding a fraction, an integer that does not fit, or a date text that does not parse. A
// failure is a FormatError naming the record and the key.
class JsonReader {
public:
  JsonReader(const QJsonObject &json, const char *record);

  QString requiredString(const char *key) const;
  std::optional<QString> optionalString(const char *key) const;
  QString string(const char *key, const QString &fallback) const;

  bool requiredBool(const char *key) const;
  std::optional<bool> optionalBool(const char *key) const;
  bool boolean(const char *key, bool fallback) const;

  // Integers must be what Qt's parser keeps as integers (3 and 3.0, not 3.5).
  int requiredInt(const char *key) const;
  std::optional<int> optionalInt(const char *key) const;
  int integer(const char *key, int fallback) const;
  qint64 requiredInt64(const char *key) const;
  std::optional<qint64> optionalInt64(const char *key) const;
  qint64 int64(const char *key, qint64 fallback) const;

  // Numbers take integers and fractions alike.
  double requiredNumber(const char *key) const;
  std::optional<double> optionalNumber(const char *key) const;
  double number(const char *key, double fallback) const;

  // ISO-8601 date-time texts; `rule` says how a text without a zone is taken.
  QDateTime requiredTime(const char *key, TimeZoneRule rule) const;
  std::optional<QDateTime> optionalTime(const char *key, TimeZoneRule rule) const;
  // Day texts "yyyy-MM-dd".
  QDate requiredDate(const char *key) const;
  std::optional<QDate> optionalDate(const char *key) const;

  QJsonObject requiredObject(const char *key) const;
  std::optional<QJsonObject> optionalObject(const char *key) const;
  // Absent or null gives an empty object.
  QJsonObject object(const char *key) const;
  // Absent or null gives an empty list; a list must be a JSON list.
  QJsonArray array(const char *key) const;
  // A list of texts; absent or null gives an empty list, an item that is not a text fails.
  QStringList stringList(const char *key) const;

  // Nested records, read by their own fromJson; their failures name the key they sit under.
  template <typename T> T record(const char *key) const;
  template <typename T> std::optional<T> optionalRecord(const char *key) const;
  // A list of records: absent or null gives an empty list; an item that is not an object fails.
  template <typename T> QList<T> list(const char *key) const;

  // Keys that are checked but not kept.
  void checkRequiredString(const char *key) const { (void)requiredString(key); }
  void checkOptionalString(const char *key) const { (void)optionalString(key); }
  void checkOptionalBool(const char *key) const { (void)optionalBool(key); }
  void checkOptionalInt64(const char *key) const { (void)optionalInt64(key); }
  void checkOptionalNumber(const char *key) const { (void)optionalNumber(key); }

  // For keys with a rule of their own: the raw value (undefined when absent) and a way to fail.
  QJsonValue value(const char *key) const;
  [[noreturn]] void fail(const char *key, const QString &problem) const;

  const QJsonObject &json() const { return json_; }

  // Where `key` sits in json() (or its end when absent), found beforehand by a reader that
  // reads many keys; the next reading of that same key then needs no search.
  void hint(const char *key, QJsonObject::const_iterator at) {
    hintKey_ = key;
    hintAt_ = at;
  }

private:
  // The value when present and not null; fails when `required` and it is not.
  std::optional<QJsonValueConstRef> present(const char *key, bool required) const;
  std::optional<QString> readString(const char *key, bool required) const;
  std::optional<bool> readBool(const char *key, bool required) const;
  std::optional<qint64> readInteger(const char *key, bool required) const;
  std::optional<int> readInt(const char *key, bool required) const;
  std::optional<double> readNumber(const char *key, bool required) const;
  std::optional<QDateTime> readTime(const char *key, TimeZoneRule rule, bool required) const;
  std::optional<QDate> readDate(const char *key, bool required) const;
  std::optional<QJsonObject> readObject(const char *key, bool required) const;
  // `where` spells out the place only when reading fails.
  template <typename T, typename Where> T nested(const QJsonObject &item, Where where) const;

  QJsonObject::const_iterator find(const char *key) const;

  QJsonObject json_;
  const char *record_;
  const char *hintKey_ = nullptr;
  QJsonObject::const_iterator hintAt_{};
};

// The name of a JSON value's type, for error texts ("a number", "a list").
QString jsonTypeName(const QJsonValue &value);

template <typename T, typename Where>
T JsonReader::nested(const QJsonObject &item, Where where) const {
  try {
    return T::fromJson(item);
  } catch (const FormatError &inner) {
    throw FormatError(QString::fromLatin1(record_), where(),
                      QStringLiteral("> ") + inner.message());
  }
}

template <typename T> T JsonReader::record(const char *key) const {
  return nested<T>(*readObject(key, true), [key] { return QString::fromLatin1(key); });
}

template <typename T> std::optional<T> JsonReader::optionalRecord(const char *key) const {
  const auto item = readObject(key, false);
  if (!item) {
    return std::nullopt;
  }
  return nested<T>(*item, [key] { return QString::fromLatin1(key); });
}

template <typename T> QList<T> JsonReader::list(const char *key) const {
  const QJsonArray items = array(key);
  QList<T> result;
  result.reserve(items.size());
  qsizetype index = 0;
  for (const QJsonValueConstRef item : items) {
    // The place is spelled out only for a failure: most lists read without one.
    const auto where = [&] {
      return QString::fromLatin1(key) + u'[' + QString::number(index) + u']';
    };
    if (!item.isObject()) {
      throw FormatError(QString::fromLatin1(record_), where(),
                        QStringLiteral("must be an object, not ") + jsonTypeName(item));
    }
    result.append(nested<T>(item.toObject(), where));
    ++index;
  }
  return result;
}
