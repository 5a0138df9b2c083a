/*
 * Reads headers and query values out of a stored request and builds the responses sent back. Error
 * bodies go through the same JSON path as ordinary ones, and timestamps share one UTC formatter.
 */
#include "standin_http.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

QByteArray StandinRequest::header(const QByteArray &name) const {
  for (const auto &[key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0)
      return value;
  }
  return {};
}

// Parses the raw query on each call; a repeated key yields its first value, an absent one an empty
// string, and "+" stays a plus.
QString StandinRequest::queryValue(const QString &key) const {
  return QUrlQuery(rawQuery).queryItemValue(key, QUrl::FullyDecoded);
}

StandinResponse StandinResponse::json(int status, const QJsonValue &value) {
  StandinResponse response;
  response.status = status;
  response.contentType = "application/json";
  // Only arrays and objects survive: a bare string, number or null goes through toObject() and is
  // sent as {}.
  if (value.isArray())
    response.body = QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
  else
    response.body = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
  return response;
}

StandinResponse StandinResponse::detail(int status, const QString &text) {
  return json(status, QJsonObject{{QStringLiteral("detail"), text}});
}

StandinResponse StandinResponse::noContent() {
  StandinResponse response;
  response.status = 204;
  return response;
}

// Status stays at the default 200.
StandinResponse StandinResponse::bytes(const QByteArray &contentType, const QByteArray &body) {
  StandinResponse response;
  response.contentType = contentType;
  response.body = body;
  return response;
}

HttpError::HttpError(int status, const QString &detail)
    : std::runtime_error(detail.toStdString()), status_(status), detail_(detail) {
}

// An invalid time gives an empty string.
QString isoUtc(const QDateTime &time) {
  return time.toUTC().toString(Qt::ISODateWithMs);
}

QString nowIso() {
  return isoUtc(QDateTime::currentDateTimeUtc());
}
