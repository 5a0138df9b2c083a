#pragma once

#include "core/http/failure_queue.h"
#include "core/http/http_request.h"
#include "core/http/http_response.h"
#include "core/http/http_transport.h"
#include "core/http/request_failure.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class HttpClient;

// What a failure handler decided about the failure it was given.
class HandlerOutcome {
public:
  // The failure goes on to the caller unchanged.
  static HandlerOutcome passOn() { return HandlerOutcome(); }
  // Another failure goes to the caller in its place (a repeat's own failure).
  static HandlerOutcome passOn(RequestFailure replacement);
  // The request is answered with this response, as if it had succeeded.
  static HandlerOutcome resolve(HttpResponse response);

  const std::optional<RequestFailure> &replacement() const { return replacement_; }
  const std::optional<HttpResponse> &response() const { return response_; }

private:
  HandlerOutcome() = default;

  std::optional<RequestFailure> replacement_;
  std::optional<HttpResponse> response_;
};

// What a failure handler may do besides deciding: send a request on the client's transport
// directly, past the request hooks and the failure queue, so that a repeat keeps the headers
// it carries and its outcome comes back at once.
class FailureContext {
public:
  explicit FailureContext(std::shared_ptr<HttpClient> client) : client_(std::move(client)) {}
  QCoro::Task<HttpResponse> sendDirect(HttpRequest request);
  // Closes the client (HttpClient::close()).
  void closeClient();
  bool clientClosed() const;

private:
  std::shared_ptr<HttpClient> client_;
};

// The client through which the panel talks to the service. Requests of one client run
// concurrently; their failures pass the failure handler one at a time, in the order they
// occurred. A client stays alive until the requests given to it have finished, even when
// whoever built it let it go.
class HttpClient : public std::enable_shared_from_this<HttpClient> {
public:
  struct Options {
    QString baseUrl;
    std::chrono::milliseconds connectTimeout{15000};
    std::chrono::milliseconds sendTimeout{30000};
    std::chrono::milliseconds receiveTimeout{30000};
    // Far above the largest real answer (a month of bookings is a few MB): a larger one would
    // only fill memory and freeze the window while it is decoded.
    qint64 maxAnswerBytes = 32 * 1024 * 1024;
  };

  using RequestHook = std::function<void(HttpRequest &)>;
  using FailureHandler =
      std::function<QCoro::Task<HandlerOutcome>(const RequestFailure &, FailureContext &)>;

  static std::shared_ptr<HttpClient> create(Options options);

  const QString &baseUrl() const { return transport_.baseUrl(); }
  const ReplyPhaseWatch::Limits &defaultTimeouts() const { return transport_.defaultLimits(); }

  // Hooks run in the order they were added, before every request that send() puts out.
  void addRequestHook(RequestHook hook);
  // Without a handler, failures go straight to the caller.
  void setFailureHandler(FailureHandler handler);

  // Nothing more leaves: requests under way are aborted, those waiting for a connection
  // included, and later ones fail as cancelled at once. For a client whose session ended.
  void close() { transport_.close(); }
  bool isClosed() const { return transport_.isClosed(); }

  // How many failures wait for the one being handled to finish.
  std::size_t failuresWaiting() const { return failureQueue_.waiting(); }

  // Runs the hooks, sends, and on failure hands it to the failure handler. Throws
  // RequestFailure.
  QCoro::Task<HttpResponse> send(HttpRequest request);
  // Sends on the transport as the request stands: no hooks, no failure handling.
  QCoro::Task<HttpResponse> sendDirect(HttpRequest request);

  QCoro::Task<HttpResponse> get(QString path, RequestOptions options = {});
  QCoro::Task<HttpResponse> post(QString path, HttpBody body = {}, RequestOptions options = {});
  QCoro::Task<HttpResponse> put(QString path, HttpBody body = {}, RequestOptions options = {});
  QCoro::Task<HttpResponse> patch(QString path, HttpBody body = {}, RequestOptions options = {});
  QCoro::Task<HttpResponse> deleteResource(QString path, RequestOptions options = {});
  // POSTs the bytes as they are, typed "application/octet-stream".
  QCoro::Task<HttpResponse> uploadBytes(QString path, QByteArray bytes,
                                        RequestOptions options = {});

private:
  explicit HttpClient(const Options &options);

  QCoro::Task<HttpResponse> handleFailure(RequestFailure failure);

  HttpTransport transport_;
  QList<RequestHook> hooks_;
  FailureHandler failureHandler_;
  FailureQueue failureQueue_;
};
