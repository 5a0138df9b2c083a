#include "core/http/build_http_client.h"

std::shared_ptr<HttpClient> buildHttpClient(const QString &baseUrl,
                                            std::optional<QString> accessToken) {
  HttpClient::Options options;
  options.baseUrl = baseUrl;
  auto client = HttpClient::create(options);
  client->addRequestHook([token = std::move(accessToken)](HttpRequest &request) {
    if (token && !token->isEmpty()) {
      request.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + *token);
    }
    request.headers.set(QStringLiteral("Accept"), QStringLiteral("application/json"));
  });
  return client;
}
