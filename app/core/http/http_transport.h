#pragma once

#include "core/http/http_request.h"
#include "core/http/http_response.h"
#include "core/http/reply_phase_watch.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

// Puts one request on the wire and turns what comes back into an answer or a
// RequestFailure. Knows nothing of hooks or failure handling.
//
// Reads (GET, HEAD, OPTIONS) and writes (every other verb) travel apart. Reads share kept-alive
// connections and follow redirects within their origin. A write leaves the panel once per
// call: it goes on a connection of its own that closes after its answer, follows no
// redirect, and carries a body that cannot be rewound, so that QtNetwork cannot send it again
// when the connection drops before the answer (see docs/http.md).
class HttpTransport {
public:
  // An answer larger than `maxAnswerBytes` is dropped as it arrives and fails as
  // answerTooLarge.
  HttpTransport(QString baseUrl, ReplyPhaseWatch::Limits defaults, qint64 maxAnswerBytes);
  ~HttpTransport();
  HttpTransport(const HttpTransport &) = delete;
  HttpTransport &operator=(const HttpTransport &) = delete;

  const QString &baseUrl() const { return baseUrl_; }
  const ReplyPhaseWatch::Limits &defaultLimits() const { return defaults_; }

  // The transport must outlive the returned task.
  QCoro::Task<HttpResponse> transmit(HttpRequest request);

  // Aborts every request under way, those still waiting for a connection included, and fails
  // every later one as cancelled before anything leaves.
  void close();
  bool isClosed() const { return closed_; }

private:
  // One access manager and the requests in flight on it, per origin.
  struct Lane {
    std::unique_ptr<QNetworkAccessManager> network;
    QHash<QString, int> inFlight;
  };

  QString baseUrl_;
  ReplyPhaseWatch::Limits defaults_;
  qint64 maxAnswerBytes_;
  Lane reads_;
  Lane writes_;
  bool closed_ = false;
  // The replies under way, for close().
  QList<QPointer<QNetworkReply>> running_;
};
