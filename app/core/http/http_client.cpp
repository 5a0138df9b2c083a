/*
 * Sends requests through the transport and gives an installed handler the chance to turn a failure
 * into an answer. A request passes the hooks, then the transport; a RequestFailure goes on to
 * handleFailure, which waits its turn in failureQueue_ before calling the handler. The handler
 * works through a FailureContext, and its HandlerOutcome decides whether the caller gets a
 * response, another failure or the first one.
 */
#include "core/http/http_client.h"

HandlerOutcome HandlerOutcome::passOn(RequestFailure replacement) {
  HandlerOutcome outcome;
  outcome.replacement_ = std::move(replacement);
  return outcome;
}

HandlerOutcome HandlerOutcome::resolve(HttpResponse response) {
  HandlerOutcome outcome;
  outcome.response_ = std::move(response);
  return outcome;
}

QCoro::Task<HttpResponse> FailureContext::sendDirect(HttpRequest request) {
  // Goes past the hooks and the queue. Through send, the hooks would run on the repeat again, and
  // a failure of it would wait for the turn its own handler is holding.
  return client_->sendDirect(std::move(request));
}

void FailureContext::closeClient() {
  client_->close();
}

bool FailureContext::clientClosed() const {
  return client_->isClosed();
}

std::shared_ptr<HttpClient> HttpClient::create(Options options) {
  // The sending coroutines call shared_from_this, which needs the client to be owned by a
  // shared_ptr from the start.
  return std::shared_ptr<HttpClient>(new HttpClient(options));
}

HttpClient::HttpClient(const Options &options)
    : transport_(options.baseUrl,
                 {options.connectTimeout, options.sendTimeout, options.receiveTimeout},
                 options.maxAnswerBytes) {
}

void HttpClient::addRequestHook(RequestHook hook) {
  hooks_.append(std::move(hook));
}

void HttpClient::setFailureHandler(FailureHandler handler) {
  failureHandler_ = std::move(handler);
}

QCoro::Task<HttpResponse> HttpClient::send(HttpRequest request) {
  // Keeps the client alive while the coroutine is suspended, even if the caller drops its last
  // reference.
  const auto self = shared_from_this();
  // Hooks run in the order they were added, and a later one sees the changes of those before it.
  for (const RequestHook &hook : hooks_) {
    hook(request);
  }
  std::optional<RequestFailure> failure;
  try {
    co_return co_await transport_.transmit(std::move(request));
  } catch (const RequestFailure &caught) {
    // Copied out because co_await is not allowed in a catch block. An exception of another type
    // skips the handler and reaches the caller directly.
    failure = caught;
  }
  // A closed client has nothing to renew: its refusals go straight back.
  if (!failureHandler_ || isClosed()) {
    throw *failure;
  }
  co_return co_await handleFailure(std::move(*failure));
}

QCoro::Task<HttpResponse> HttpClient::sendDirect(HttpRequest request) {
  const auto self = shared_from_this();
  co_return co_await transport_.transmit(std::move(request));
}

QCoro::Task<HttpResponse> HttpClient::handleFailure(RequestFailure failure) {
  const auto self = shared_from_this();
  co_await failureQueue_.enter();
  // Frees the queue on return and on throw alike. It is declared after self, so the turn ends
  // while the client that owns the queue still exists.
  const FailureQueue::Turn turn(failureQueue_);
  FailureContext context(self);
  // A copy: the handler that is installed now decides, even if another is set meanwhile.
  const FailureHandler handler = failureHandler_;
  HandlerOutcome outcome = co_await handler(failure, context);
  // A response wins over a replacement; an outcome with neither, as from a plain passOn, rethrows
  // the original failure.
  if (outcome.response()) {
    co_return *outcome.response();
  }
  if (outcome.replacement()) {
    throw *outcome.replacement();
  }
  throw failure;
}

QCoro::Task<HttpResponse> HttpClient::get(QString path, RequestOptions options) {
  // Not a coroutine itself: like the other verbs, it builds the request and returns the task of
  // send.
  return send(HttpRequest::make(QStringLiteral("GET"), std::move(path), {}, std::move(options)));
}

QCoro::Task<HttpResponse> HttpClient::post(QString path, HttpBody body, RequestOptions options) {
  return send(HttpRequest::make(QStringLiteral("POST"), std::move(path), std::move(body),
                                std::move(options)));
}

QCoro::Task<HttpResponse> HttpClient::put(QString path, HttpBody body, RequestOptions options) {
  return send(HttpRequest::make(QStringLiteral("PUT"), std::move(path), std::move(body),
                                std::move(options)));
}

QCoro::Task<HttpResponse> HttpClient::patch(QString path, HttpBody body, RequestOptions options) {
  return send(HttpRequest::make(QStringLiteral("PATCH"), std::move(path), std::move(body),
                                std::move(options)));
}

QCoro::Task<HttpResponse> HttpClient::deleteResource(QString path, RequestOptions options) {
  return send(HttpRequest::make(QStringLiteral("DELETE"), std::move(path), {}, std::move(options)));
}

QCoro::Task<HttpResponse> HttpClient::uploadBytes(QString path, QByteArray bytes,
                                                  RequestOptions options) {
  // HttpBody::bytes makes the content type "application/octet-stream", and the data goes out
  // unencoded.
  return send(HttpRequest::make(QStringLiteral("POST"), std::move(path),
                                HttpBody::bytes(std::move(bytes)), std::move(options)));
}
