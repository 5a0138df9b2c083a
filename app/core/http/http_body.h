#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

// What a request carries: nothing, a JSON object or list, or raw bytes that go out as they
// are with the type "application/octet-stream".
class HttpBody {
public:
  enum class Kind { none, json, bytes };

  HttpBody() = default;
  HttpBody(const QJsonObject &object) : kind_(Kind::json), json_(object) {}
  HttpBody(const QJsonArray &list) : kind_(Kind::json), json_(list) {}
  static HttpBody bytes(QByteArray data);

  Kind kind() const { return kind_; }
  bool isNone() const { return kind_ == Kind::none; }
  const QJsonDocument &json() const { return json_; }
  const QByteArray &rawBytes() const { return bytes_; }

  // The bytes on the wire and their content type (empty for no body).
  QByteArray encoded() const;
  QString contentType() const;

  friend bool operator==(const HttpBody &, const HttpBody &) = default;

private:
  Kind kind_ = Kind::none;
  QJsonDocument json_;
  QByteArray bytes_;
};
