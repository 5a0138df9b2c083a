#pragma once

#include "core/http/http_body.h"
#include "core/http/http_headers.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <chrono>
#include <optional>
#include <utility>

// How the answer body is handed back: decoded JSON (the default; a body that is not JSON
// comes back as its text), text, or the raw bytes.
enum class ResponseType { json, text, bytes };

// Query parameters in the order they are sent. Keys and values are plain text: the client
// percent-encodes each of them.
using QueryParams = QList<std::pair<QString, QString>>;

// Time-outs of one request; an unset one takes the client's.
struct HttpTimeouts {
  std::optional<std::chrono::milliseconds> connect;
  std::optional<std::chrono::milliseconds> send;
  std::optional<std::chrono::milliseconds> receive;

  friend bool operator==(const HttpTimeouts &, const HttpTimeouts &) = default;
};

// Everything about a request except the verb and the path, for the convenience calls.
struct RequestOptions {
  QueryParams query;
  HttpHeaders headers;
  // Per-request flags that travel with the request inside the client and are never sent.
  QVariantMap extras;
  HttpTimeouts timeouts;
  ResponseType responseType = ResponseType::json;
};

// A request as the client sends it. `path` is relative to the client's base address (an
// absolute http or https address is used as it is); build it with apiPath()/pathSegment().
struct HttpRequest {
  QString method = QStringLiteral("GET");
  QString path;
  QueryParams query;
  HttpHeaders headers;
  HttpBody body;
  QVariantMap extras;
  HttpTimeouts timeouts;
  ResponseType responseType = ResponseType::json;

  static HttpRequest make(QString method, QString path, HttpBody body, RequestOptions options);

  friend bool operator==(const HttpRequest &, const HttpRequest &) = default;
};
