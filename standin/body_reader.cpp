#include "body_reader.h"

#include "standin_http.h"

#include <QCborValue>

bool isJsonInteger(const QJsonValue &value) {
  return value.isDouble() && QCborValue::fromJsonValue(value).isInteger();
}

BodyReader::BodyReader(const QJsonValue &body) {
  if (!body.isObject())
    throw HttpError(422, QStringLiteral("El cuerpo debe ser un objeto JSON"));
  object_ = body.toObject();
}

bool BodyReader::has(const QString &key) const {
  return object_.contains(key) && !object_.value(key).isNull();
}

QJsonValue BodyReader::present(const QString &key) const {
  if (!has(key))
    throw HttpError(422, QStringLiteral("Falta el campo \"%1\"").arg(key));
  return object_.value(key);
}

void BodyReader::wrongType(const QString &key, const QString &expected) const {
  throw HttpError(422, QStringLiteral("El campo \"%1\" debe ser %2").arg(key, expected));
}

QString BodyReader::requiredText(const QString &key) const {
  const QJsonValue value = present(key);
  if (!value.isString())
    wrongType(key, QStringLiteral("un texto"));
  return value.toString();
}

QString BodyReader::requiredFilledText(const QString &key) const {
  const QString value = requiredText(key);
  if (value.trimmed().isEmpty())
    throw HttpError(422, QStringLiteral("El campo \"%1\" no puede estar vacío").arg(key));
  return value;
}

std::optional<QString> BodyReader::optionalText(const QString &key) const {
  if (!has(key))
    return std::nullopt;
  return requiredText(key);
}

bool BodyReader::requiredBool(const QString &key) const {
  const QJsonValue value = present(key);
  if (!value.isBool())
    wrongType(key, QStringLiteral("verdadero o falso"));
  return value.toBool();
}

std::optional<bool> BodyReader::optionalBool(const QString &key) const {
  if (!has(key))
    return std::nullopt;
  return requiredBool(key);
}

qint64 BodyReader::requiredInteger(const QString &key) const {
  const QJsonValue value = present(key);
  if (!isJsonInteger(value))
    wrongType(key, QStringLiteral("un número entero"));
  return value.toInteger();
}

std::optional<qint64> BodyReader::optionalInteger(const QString &key) const {
  if (!has(key))
    return std::nullopt;
  return requiredInteger(key);
}

QJsonArray BodyReader::requiredArray(const QString &key) const {
  const QJsonValue value = present(key);
  if (!value.isArray())
    wrongType(key, QStringLiteral("una lista"));
  return value.toArray();
}

QJsonValue BodyReader::textOrNull(const QString &key) const {
  const std::optional<QString> value = optionalText(key);
  return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}
