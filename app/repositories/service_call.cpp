/*
 * Builds and sends the requests of the repositories that use ServiceCall. A call starts from a
 * factory that fixes the method and path, gathers its body, query, time-outs and headers while it
 * is moved from step to step, and ends in a reader that moves the client and the request out and
 * sends them. Nothing goes out before that reader, and the call is spent after it.
 */
#include "repositories/service_call.h"

#include "core/http/url_building.h"
#include "core/json/iso_time.h"

// clubPath("c1", {"players", "search"}) gives /clubs/c1/players/search; with no suffix it is the
// path of the club itself.
QString clubPath(const QString &clubId, std::initializer_list<QString> suffix) {
  QStringList segments{QStringLiteral("clubs"), clubId};
  segments.append(QList<QString>(suffix));
  return apiPath(segments);
}

QString RequestQuery::queryText(const QDateTime &time) {
  return toUtcIsoString(time);
}

QString RequestQuery::queryText(QDate day) {
  return toIsoDateString(day);
}

ServiceCall::ServiceCall(std::shared_ptr<HttpClient> client, QString method, QString path)
    : client_(std::move(client)) {
  request_.method = std::move(method);
  request_.path = std::move(path);
}

ServiceCall ServiceCall::get(std::shared_ptr<HttpClient> client, QString path) {
  return ServiceCall(std::move(client), QStringLiteral("GET"), std::move(path));
}
ServiceCall ServiceCall::post(std::shared_ptr<HttpClient> client, QString path) {
  return ServiceCall(std::move(client), QStringLiteral("POST"), std::move(path));
}
ServiceCall ServiceCall::put(std::shared_ptr<HttpClient> client, QString path) {
  return ServiceCall(std::move(client), QStringLiteral("PUT"), std::move(path));
}
ServiceCall ServiceCall::patch(std::shared_ptr<HttpClient> client, QString path) {
  return ServiceCall(std::move(client), QStringLiteral("PATCH"), std::move(path));
}
ServiceCall ServiceCall::del(std::shared_ptr<HttpClient> client, QString path) {
  return ServiceCall(std::move(client), QStringLiteral("DELETE"), std::move(path));
}

// Each step works only on an rvalue and returns the call moved on, so a call held in a variable
// needs std::move. A later body() or bytes() replaces an earlier one, as both fill the same field.
ServiceCall ServiceCall::body(HttpBody body) && {
  request_.body = std::move(body);
  return std::move(*this);
}

ServiceCall ServiceCall::bytes(QByteArray bytes) && {
  request_.body = HttpBody::bytes(std::move(bytes));
  return std::move(*this);
}

// Replaces the whole query, so all parameters must come in one RequestQuery.
ServiceCall ServiceCall::query(QueryParams query) && {
  request_.query = std::move(query);
  return std::move(*this);
}

ServiceCall ServiceCall::timeouts(HttpTimeouts timeouts) && {
  request_.timeouts = timeouts;
  return std::move(*this);
}

ServiceCall ServiceCall::bearer(const QString &accessToken) && {
  request_.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + accessToken);
  return std::move(*this);
}

QCoro::Task<QJsonObject> ServiceCall::object() && {
  return send<QJsonObject>(std::move(client_), std::move(request_),
                           [](const QJsonValue &answer) { return requireObjectAnswer(answer); });
}

namespace {

// Whatever comes back is ignored, so it is not even decoded: a body that is not valid JSON
// must not turn a successful delete into a failure.
QCoro::Task<> sendIgnoringAnswer(std::shared_ptr<HttpClient> client, HttpRequest request) {
  // Must be set before the request is moved into the client.
  request.responseType = ResponseType::bytes;
  co_await client->send(std::move(request));
}

} // namespace

QCoro::Task<> ServiceCall::nothing() && {
  // The client and the request move into the coroutine's own parameters, so they outlive this
  // ServiceCall, often a temporary that is gone at the end of the caller's statement.
  return sendIgnoringAnswer(std::move(client_), std::move(request_));
}

namespace {

QCoro::Task<QString> sendForText(std::shared_ptr<HttpClient> client, HttpRequest request) {
  // Asked for as text, so an answer that is not JSON does not fail here.
  request.responseType = ResponseType::text;
  const HttpResponse response = co_await client->send(std::move(request));
  co_return response.text();
}

} // namespace

QCoro::Task<QString> ServiceCall::text() && {
  return sendForText(std::move(client_), std::move(request_));
}
