/*
 * Pairs each stored value with its key and passes the operation to the shared SecureStorage. Apart
 * from deleteAllAuthTokens, the operations are plain functions that return the task of a small
 * coroutine helper. The helpers take the storage pointer, key and value by value, so these live in
 * the coroutine's frame and not in this object. deleteAllAuthTokens is a coroutine itself because
 * it has to gather two results.
 */
#include "core/storage/secure_store.h"

#include "core/platform/platform_registry.h"

#include <exception>

namespace {

QString key(const char *name) {
  return QString::fromLatin1(name);
}

// Each operation holds the platform store until it completes, so a store that is let go
// while an operation is pending does not take the storage with it.
QCoro::Task<std::optional<QString>> readKey(std::shared_ptr<SecureStorage> storage, QString name) {
  co_return co_await storage->read(std::move(name));
}

QCoro::Task<> writeKey(std::shared_ptr<SecureStorage> storage, QString name, QString value) {
  co_await storage->write(std::move(name), std::move(value));
}

QCoro::Task<> removeKey(std::shared_ptr<SecureStorage> storage, QString name) {
  co_await storage->remove(std::move(name));
}

} // namespace

SecureStore::SecureStore() : storage_(platform::require<SecureStorage>()) {
}

SecureStore::SecureStore(std::shared_ptr<SecureStorage> storage) : storage_(std::move(storage)) {
}

QCoro::Task<std::optional<QString>> SecureStore::readAuthToken() {
  return readKey(storage_, key(authTokenKey));
}

QCoro::Task<> SecureStore::writeAuthToken(QString token) {
  return writeKey(storage_, key(authTokenKey), std::move(token));
}

QCoro::Task<> SecureStore::deleteAuthToken() {
  return removeKey(storage_, key(authTokenKey));
}

QCoro::Task<std::optional<QString>> SecureStore::readRefreshToken() {
  return readKey(storage_, key(refreshTokenKey));
}

QCoro::Task<> SecureStore::writeRefreshToken(QString token) {
  return writeKey(storage_, key(refreshTokenKey), std::move(token));
}

QCoro::Task<> SecureStore::deleteAllAuthTokens() {
  // QCoro tasks start running when called, so both removals are under way before the first await.
  // storage_ is read only here, before this coroutine can suspend.
  auto authDeletion = removeKey(storage_, key(authTokenKey));
  auto refreshDeletion = removeKey(storage_, key(refreshTokenKey));
  // Both run to the end before a failure of either is raised.
  std::exception_ptr failure;
  try {
    co_await std::move(authDeletion);
  } catch (...) {
    failure = std::current_exception();
  }
  try {
    co_await std::move(refreshDeletion);
  } catch (...) {
    // When both removals fail, the auth token's error is the one raised and the refresh token's is
    // dropped.
    if (!failure) {
      failure = std::current_exception();
    }
  }
  if (failure) {
    std::rethrow_exception(failure);
  }
}

QCoro::Task<std::optional<QString>> SecureStore::readApiBaseUrl() {
  return readKey(storage_, key(apiBaseUrlKey));
}

QCoro::Task<> SecureStore::writeSelectedClubId(std::optional<QString> clubId) {
  // Only nullopt deletes: an empty string is still a value and is stored as one.
  if (clubId) {
    return writeKey(storage_, key(selectedClubIdKey), std::move(*clubId));
  }
  return deleteSelectedClubId();
}

QCoro::Task<> SecureStore::deleteSelectedClubId() {
  return removeKey(storage_, key(selectedClubIdKey));
}
