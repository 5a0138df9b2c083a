/*
 * Decodes an answer's bytes into a JSON value and checks that its outermost shape is the one the
 * caller wants. parseJsonBody runs first; readObject and readList then pass its result through the
 * require functions before any record is read. Failures are FormatErrors under the record name
 * "answer".
 */
#include "core/json/json_answer.h"

#include "core/json/json_reader.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace {

const QString answer = QStringLiteral("answer");

[[noreturn]] void failBody(const QJsonValue &body, const char *wanted) {
  // The client gives an empty JSON body as null, and no body at all as undefined.
  if (body.isUndefined() || body.isNull()) {
    throw FormatError(answer, QString(),
                      QStringLiteral("is empty where ") + QLatin1StringView(wanted) +
                          QStringLiteral(" was expected"));
  }
  // A list where an object was wanted reads: answer: must be an object, not a list.
  throw FormatError(answer, QString(),
                    QStringLiteral("must be ") + QLatin1StringView(wanted) +
                        QStringLiteral(", not ") + jsonTypeName(body));
}

} // namespace

QJsonValue parseJsonBody(const QByteArray &body) {
  // Tested before parsing, since fromJson reports empty text as an error. The undefined value lets
  // readListOrEmpty take a blank body as an empty list, while the require functions refuse it.
  if (body.trimmed().isEmpty()) {
    return QJsonValue(QJsonValue::Undefined);
  }
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError) {
    throw FormatError(answer, QString(),
                      QStringLiteral("is not JSON (") + error.errorString() +
                          QStringLiteral(" at offset ") + QString::number(error.offset) + u')');
  }
  if (document.isArray()) {
    return document.array();
  }
  if (document.isObject()) {
    return document.object();
  }
  return QJsonValue(QJsonValue::Null);
}

QJsonObject requireObjectAnswer(const QJsonValue &body) {
  if (!body.isObject()) {
    failBody(body, "an object");
  }
  return body.toObject();
}

QJsonArray requireListAnswer(const QJsonValue &body) {
  if (!body.isArray()) {
    failBody(body, "a list");
  }
  return body.toArray();
}
