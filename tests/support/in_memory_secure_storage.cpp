#include "support/in_memory_secure_storage.h"

namespace {
void throwIfFailing(bool failing) {
  if (failing) {
    throw SecureStorageError("secure store unavailable");
  }
}
} // namespace

QCoro::Task<std::optional<QString>> InMemorySecureStorage::read(QString key) {
  throwIfFailing(failing);
  if (!values.contains(key)) {
    co_return std::nullopt;
  }
  co_return values.value(key);
}

QCoro::Task<> InMemorySecureStorage::write(QString key, QString value) {
  throwIfFailing(failing);
  values.insert(key, value);
  co_return;
}

QCoro::Task<> InMemorySecureStorage::remove(QString key) {
  throwIfFailing(failing);
  values.remove(key);
  co_return;
}
