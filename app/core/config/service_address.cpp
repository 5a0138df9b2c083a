#include "core/config/service_address.h"

#include "app_config.h"
#include "core/storage/secure_store.h"

#include <optional>

namespace {
std::optional<QString> &resolvedAddress() {
  static std::optional<QString> address;
  return address;
}
} // namespace

QString ServiceAddress::builtInDefault() {
  return QString::fromUtf8(appConfig::defaultApiBaseUrl);
}

QString ServiceAddress::resolved() {
  return resolvedAddress().value_or(builtInDefault());
}

QCoro::Task<QString> ServiceAddress::load(SecureStore &store, QString fallback) {
  std::optional<QString> stored;
  try {
    stored = co_await store.readApiBaseUrl();
  } catch (...) {
    stored.reset();
  }
  QString address = stored.value_or(std::move(fallback));
  resolvedAddress() = address;
  co_return address;
}

void ServiceAddress::setResolved(QString address) {
  resolvedAddress() = std::move(address);
}

void ServiceAddress::reset() {
  resolvedAddress().reset();
}
