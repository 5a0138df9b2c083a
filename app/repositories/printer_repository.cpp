/*
 * Reads and updates a club's printer settings: both methods go through one coroutine that sends
 * the request and turns the answer into a PrinterConfig.
 */
#include "repositories/printer_repository.h"

#include "core/http/url_building.h"
#include "core/json/json_answer.h"

#include <utility>

namespace {

QString configPath(const QString &clubId) {
  return apiPath({QStringLiteral("clubs"), clubId, QStringLiteral("printer-config")});
}

// Takes everything by value: the repository that started it may be a temporary that is gone
// by the time the answer arrives.
QCoro::Task<PrinterConfig> exchange(std::shared_ptr<HttpClient> client, QString method,
                                    QString path, HttpBody body) {
  // The client is asked directly, not through ServiceCall, so an unreadable answer to the PUT
  // reaches the caller as readObject() threw it, not as UnreadableWriteAnswer.
  const HttpResponse response = co_await client->send(
      HttpRequest::make(std::move(method), std::move(path), std::move(body), RequestOptions()));
  co_return readObject<PrinterConfig>(response.data);
}

} // namespace

PrinterRepository::PrinterRepository(std::shared_ptr<HttpClient> client)
    : client_(std::move(client)) {
}

QCoro::Task<PrinterConfig> PrinterRepository::getConfig(const QString &clubId) const {
  return exchange(client_, QStringLiteral("GET"), configPath(clubId), {});
}

QCoro::Task<PrinterConfig> PrinterRepository::updateConfig(const QString &clubId,
                                                           const PrinterConfig &config) const {
  // The settings are turned into JSON before the coroutine is entered, so it keeps no reference to
  // the caller's config.
  return exchange(client_, QStringLiteral("PUT"), configPath(clubId), config.toJson());
}
