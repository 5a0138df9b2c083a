#pragma once

#include "core/http/http_request.h"
#include "core/http/http_response.h"

#include <QString>

#include <exception>
#include <optional>
#include <string>

// Why a request failed. Every failure of the HTTP client is one of these; an answer whose
// status is outside 200-299 is a badResponse that carries the answer.
class RequestFailure : public std::exception {
public:
  enum class Kind {
    connectionTimeout,
    sendTimeout,
    receiveTimeout,
    badResponse,
    connectionError,
    cancelled,
    // The answer was larger than the client takes; it was dropped as it came.
    answerTooLarge,
    other,
  };

  RequestFailure(Kind kind, HttpRequest request, std::optional<HttpResponse> response,
                 QString message);

  Kind kind() const { return kind_; }
  // The request as it was sent (after the request hooks ran).
  const HttpRequest &request() const { return request_; }
  // The answer, when the service answered.
  const std::optional<HttpResponse> &response() const { return response_; }
  std::optional<int> statusCode() const;
  QString message() const { return message_; }

  // Kind, method, path, status, message and the answer body (shortened, credentials
  // masked). Never request headers, query values or request bodies, so that no token or
  // password reaches a log line or a message through it.
  QString text() const { return QString::fromStdString(text_); }
  const char *what() const noexcept override { return text_.c_str(); }

  static QString kindName(Kind kind);

private:
  Kind kind_;
  HttpRequest request_;
  std::optional<HttpResponse> response_;
  QString message_;
  std::string text_;
};
