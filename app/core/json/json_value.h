#pragma once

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

// The JSON form of a value as the service takes it, for records written back and for request
// bodies alike: texts, booleans and numbers as they are (cents stay integers), times as UTC
// "yyyy-MM-ddTHH:mm:ss.zzzZ", days as "yyyy-MM-dd", none as null, and a record as its own JSON.

inline QJsonValue toJsonValue(const QString &text) {
  return text;
}
// A bare literal would silently become a boolean: texts are QString (QStringLiteral).
QJsonValue toJsonValue(const char *text) = delete;
inline QJsonValue toJsonValue(bool flag) {
  return flag;
}
inline QJsonValue toJsonValue(int number) {
  return number;
}
inline QJsonValue toJsonValue(qint64 number) {
  return number;
}
inline QJsonValue toJsonValue(double number) {
  return number;
}
// A time that is not valid has no form: it goes out as null rather than as an empty text.
QJsonValue toJsonValue(const QDateTime &time);
QJsonValue toJsonValue(QDate day);
inline QJsonValue toJsonValue(const QStringList &texts) {
  return QJsonArray::fromStringList(texts);
}
inline QJsonValue toJsonValue(const QJsonValue &value) {
  return value;
}
inline QJsonValue toJsonValue(const QJsonObject &object) {
  return object;
}
inline QJsonValue toJsonValue(const QJsonArray &list) {
  return list;
}

// A record: its toJson where it has one, else what its field table writes.
template <class R>
requires requires(const R &r) {
  r.toJson();
} || requires(const R &r) {
  R::fields().write(r);
}
QJsonValue toJsonValue(const R &record) {
  if constexpr (requires { record.toJson(); }) {
    return record.toJson();
  } else {
    return R::fields().write(record);
  }
}

template <class V> QJsonValue toJsonValue(const std::optional<V> &value) {
  return value ? toJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

template <class V> QJsonValue toJsonValue(const QList<V> &items) {
  QJsonArray list;
  for (const V &item : items) {
    list.append(toJsonValue(item));
  }
  return list;
}
