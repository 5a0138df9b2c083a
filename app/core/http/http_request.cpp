/*
 * Assembles a request from a verb, a path, a body and the call's options, moving the texts and
 * containers in rather than copying them.
 */
#include "core/http/http_request.h"

HttpRequest HttpRequest::make(QString method, QString path, HttpBody body, RequestOptions options) {
  HttpRequest request;
  request.method = std::move(method);
  request.path = std::move(path);
  request.query = std::move(options.query);
  request.headers = std::move(options.headers);
  request.body = std::move(body);
  request.extras = std::move(options.extras);
  request.timeouts = options.timeouts;
  request.responseType = options.responseType;
  return request;
}
