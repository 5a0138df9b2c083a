/*
 * Turns loosely typed JSON values into text or whole numbers, so that records can accept ids and
 * counts of differing types.
 */
#include "models/tournament_fields.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace tournament_fields {

QString textOf(const QJsonValue &value) {
  switch (value.type()) {
  case QJsonValue::String:
    return value.toString();
  case QJsonValue::Double: {
    const double number = value.toDouble();
    // Infinity equals its own trunc, so the bound also guards the cast; 12.0 gives "12".
    if (std::trunc(number) == number && std::abs(number) < 1e15) {
      return QString::number(qint64(number));
    }
    // Seventeen significant digits are enough to restore the same double.
    return QString::number(number, 'g', 17);
  }
  case QJsonValue::Bool:
    return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  case QJsonValue::Array:
    return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
  case QJsonValue::Object:
    return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
  case QJsonValue::Null:
  case QJsonValue::Undefined:
    break;
  }
  return QStringLiteral("null");
}

std::optional<int> truncatedInt(const QJsonValue &value) {
  if (!value.isDouble()) {
    return std::nullopt;
  }
  const double number = std::trunc(value.toDouble());
  // Written as a negation so that NaN, which fails the comparison, gives none too; so does
  // -2147483648.
  if (!(std::abs(number) <= 2147483647.0)) {
    return std::nullopt;
  }
  return int(number);
}

QStringList textsOf(const JsonReader &reader, const char *key) {
  QStringList texts;
  for (const QJsonValue item : reader.array(key)) {
    texts.append(textOf(item));
  }
  return texts;
}

} // namespace tournament_fields
