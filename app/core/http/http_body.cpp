/*
 * Builds raw-byte bodies and gives the wire bytes and content type for each kind; encoded and
 * contentType switch on the same kind_, so a new kind needs a case in both.
 */
#include "core/http/http_body.h"

HttpBody HttpBody::bytes(QByteArray data) {
  HttpBody body;
  body.kind_ = Kind::bytes;
  body.bytes_ = std::move(data);
  return body;
}

QByteArray HttpBody::encoded() const {
  switch (kind_) {
  case Kind::json:
    return json_.toJson(QJsonDocument::Compact);
  case Kind::bytes:
    return bytes_;
  case Kind::none:
    break;
  }
  return {};
}

QString HttpBody::contentType() const {
  switch (kind_) {
  case Kind::json:
    return QStringLiteral("application/json");
  case Kind::bytes:
    return QStringLiteral("application/octet-stream");
  case Kind::none:
    break;
  }
  return {};
}
