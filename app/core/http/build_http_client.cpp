/*
 * Builds a client whose time-outs and request headers are fixed when it is created.
 */
#include "core/http/build_http_client.h"

#include "core/http/log_redaction.h"

std::shared_ptr<HttpClient> buildHttpClient(const QString &baseUrl,
                                            std::optional<QString> accessToken,
                                            std::optional<ReplyPhaseWatch::Limits> limits) {
  HttpClient::Options options;
  options.baseUrl = baseUrl;
  if (limits) {
    options.connectTimeout = limits->connect;
    options.sendTimeout = limits->send;
    options.receiveTimeout = limits->receive;
  }
  if (accessToken) {
    // Registered before the client exists, so the token is known to the log redaction ahead of any
    // request, and before it is moved into the hook below.
    LogRedaction::rememberSecret(*accessToken);
  }
  auto client = HttpClient::create(options);
  // The hook owns its token; changing the session's token elsewhere does not affect this client.
  client->addRequestHook([token = std::move(accessToken)](HttpRequest &request) {
    if (token && !token->isEmpty()) {
      request.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + *token);
    }
    request.headers.set(QStringLiteral("Accept"), QStringLiteral("application/json"));
  });
  return client;
}
