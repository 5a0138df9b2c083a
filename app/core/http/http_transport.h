#pragma once

#include "core/http/http_request.h"
#include "core/http/http_response.h"
#include "core/http/reply_phase_watch.h"

#include <QCoroTask>
#include <QString>

#include <memory>

class QNetworkAccessManager;

// Puts one request on the wire and turns what comes back into an answer or a
// RequestFailure. Knows nothing of hooks or failure handling.
class HttpTransport {
public:
  HttpTransport(QString baseUrl, ReplyPhaseWatch::Limits defaults);
  ~HttpTransport();
  HttpTransport(const HttpTransport &) = delete;
  HttpTransport &operator=(const HttpTransport &) = delete;

  const QString &baseUrl() const { return baseUrl_; }
  const ReplyPhaseWatch::Limits &defaultLimits() const { return defaults_; }

  // The transport must outlive the returned task.
  QCoro::Task<HttpResponse> transmit(HttpRequest request);

private:
  QString baseUrl_;
  ReplyPhaseWatch::Limits defaults_;
  std::unique_ptr<QNetworkAccessManager> network_;
};
