/*
 * Reads single settings by key and answers with an empty optional when the value is not of the
 * type asked for. A missing key needs no check of its own: QJsonObject hands back an undefined
 * value, which fails each type test. Callers can therefore chain value_or() for their fallback.
 */
#include "screens/tournaments/settings_values.h"

#include <QCborValue>
#include <QJsonArray>
#include <QJsonValue>

#include <limits>

namespace settings_values {

std::optional<int> integer(const QJsonObject &settings, const QString &key) {
  const QJsonValue value = settings.value(key);
  // The CBOR value tells whole numbers from fractions, which a QJsonValue's type does not: 10
  // arrives as an integer, 4.5 as a double.
  const QCborValue number = QCborValue::fromJsonValue(value);
  if (!number.isInteger()) {
    return std::nullopt;
  }
  const qint64 whole = number.toInteger();
  // Checked before narrowing, so 3000000000 reads as absent instead of wrapping to another number.
  if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return int(whole);
}

std::optional<bool> flag(const QJsonObject &settings, const QString &key) {
  const QJsonValue value = settings.value(key);
  if (!value.isBool()) {
    return std::nullopt;
  }
  return value.toBool();
}

std::optional<QString> text(const QJsonObject &settings, const QString &key) {
  const QJsonValue value = settings.value(key);
  if (!value.isString()) {
    return std::nullopt;
  }
  return value.toString();
}

std::optional<QJsonObject> object(const QJsonObject &settings, const QString &key) {
  const QJsonValue value = settings.value(key);
  if (!value.isObject()) {
    return std::nullopt;
  }
  return value.toObject();
}

std::optional<QStringList> texts(const QJsonObject &settings, const QString &key) {
  const QJsonValue value = settings.value(key);
  if (!value.isArray()) {
    return std::nullopt;
  }
  QStringList list;
  // One wrong entry discards the list, so ["a", 3] is absent rather than ["a"]. An empty array is
  // a valid, empty list.
  for (const QJsonValue &entry : value.toArray()) {
    if (!entry.isString()) {
      return std::nullopt;
    }
    list.append(entry.toString());
  }
  return list;
}

} // namespace settings_values
