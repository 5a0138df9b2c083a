#pragma once

#include "core/platform/secure_storage.h"

#include <QHash>

// A secure store kept in memory, for tests. It can be told to fail every call.
class InMemorySecureStorage : public SecureStorage {
public:
  QCoro::Task<std::optional<QString>> read(QString key) override;
  QCoro::Task<> write(QString key, QString value) override;
  QCoro::Task<> remove(QString key) override;

  QHash<QString, QString> values;
  bool failing = false;
};
