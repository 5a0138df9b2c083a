#pragma once

#include "core/http/http_headers.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

// An answer of the service. `data` is the body as the client decoded it: a JSON value when
// the answer is JSON (null for an empty JSON body), else the text; for a byte answer it is
// undefined and the bytes are in `raw`.
struct HttpResponse {
  int statusCode = 0;
  HttpHeaders headers;
  QJsonValue data = QJsonValue(QJsonValue::Undefined);
  QByteArray raw;

  QJsonObject object() const { return data.toObject(); }
  QJsonArray array() const { return data.toArray(); }
  QString text() const { return QString::fromUtf8(raw); }
};
