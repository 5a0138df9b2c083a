/*
 * Turns an answer's raw bytes into a QJsonValue, led by the Content-Type header and, for a
 * success, by the type the caller asked for. Both decoders share parseJsonText, but broken JSON
 * falls back to text in a failure and throws in a success.
 */
#include "core/http/answer_decoding.h"

#include "core/json/format_error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace {

QJsonValue textOf(const QByteArray &raw) {
  return QJsonValue(QString::fromUtf8(raw));
}

bool saysJson(const HttpResponse &response) {
  return isJsonContentType(response.headers.value(QStringLiteral("Content-Type")));
}

} // namespace

bool isJsonContentType(const QString &contentType) {
  // Parameters are cut off first, so "Application/JSON; charset=utf-8" compares as
  // "application/json".
  const QString mediaType = contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
  return mediaType == QLatin1String("application/json") ||
         mediaType.endsWith(QLatin1String("+json"));
}

std::optional<QJsonValue> parseJsonText(const QByteArray &raw) {
  if (raw.trimmed().isEmpty()) {
    return QJsonValue(QJsonValue::Null);
  }
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(raw, &error);
  if (error.error == QJsonParseError::NoError) {
    // A document parsed without error holds an object or a list, so what is not an object is a
    // list.
    return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
  }
  // QJsonDocument reads only objects and lists; a bare value is read inside a list.
  const QJsonDocument wrapped = QJsonDocument::fromJson('[' + raw + ']', &error);
  // The size check refuses text that is only valid between brackets: "1,2" would parse as a list
  // of two.
  if (error.error == QJsonParseError::NoError && wrapped.array().size() == 1) {
    return wrapped.array().first();
  }
  return std::nullopt;
}

QJsonValue decodeFailureBody(const HttpResponse &response) {
  if (saysJson(response)) {
    if (auto value = parseJsonText(response.raw)) {
      return *value;
    }
  }
  return textOf(response.raw);
}

QJsonValue decodeSuccessBody(const HttpResponse &response, ResponseType type) {
  switch (type) {
  case ResponseType::json:
    if (!saysJson(response)) {
      return textOf(response.raw);
    }
    if (auto value = parseJsonText(response.raw)) {
      return *value;
    }
    throw FormatError(
        QStringLiteral("answer"), QString(),
        QStringLiteral("says it is JSON but is not (status %1)").arg(response.statusCode));
  case ResponseType::text:
    return textOf(response.raw);
  case ResponseType::bytes:
    break;
  }
  // Bytes are not converted; Undefined keeps this case apart from the Null of an empty JSON body.
  return QJsonValue(QJsonValue::Undefined);
}
