#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>
#include <stdexcept>

// The operating system's encrypted per-user key-value store.
class SecureStorage {
public:
  static constexpr const char *facilityName = "secureStorage";

  virtual ~SecureStorage() = default;
  // The stored text, or nothing when the key was never written (or was deleted).
  virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
  virtual QCoro::Task<> write(QString key, QString value) = 0;
  // Deleting a key that does not exist succeeds.
  virtual QCoro::Task<> remove(QString key) = 0;
};

// A failure of the platform store, raised unchanged to the caller.
class SecureStorageError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};
