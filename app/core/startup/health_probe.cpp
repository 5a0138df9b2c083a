#include "core/startup/health_probe.h"

#include "core/http/http_client.h"

#include <QDebug>
#include <QRegularExpression>

#include <chrono>

namespace {

using namespace std::chrono_literals;

QCoro::Task<> probe(QString address) {
  HttpClient::Options options;
  options.connectTimeout = 20s;
  options.receiveTimeout = 20s;
  // No base address, no hook, no token: nothing of a session can go out with the probe.
  const auto client = HttpClient::create(options);
  RequestOptions request;
  request.responseType = ResponseType::bytes;
  try {
    co_await client->get(address, request);
    qDebug().noquote() << "[Startup] backend pre-warm ok";
  } catch (const std::exception &failure) {
    qDebug().noquote() << QStringLiteral("[Startup] backend pre-warm falló (ignorado): ") +
                              QString::fromUtf8(failure.what());
  }
}

} // namespace

QString healthProbeAddress(const QString &baseUrl) {
  static const QRegularExpression apiSuffix(QStringLiteral("/api/?$"));
  QString root = baseUrl;
  const QRegularExpressionMatch match = apiSuffix.match(root);
  if (match.hasMatch()) {
    root.remove(match.capturedStart(), match.capturedLength());
  }
  return root + QStringLiteral("/health");
}

void prewarmBackend(const QString &baseUrl) {
  // Nobody awaits the task: it runs to its end on its own and frees itself.
  probe(healthProbeAddress(baseUrl));
}
