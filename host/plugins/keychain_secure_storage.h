#pragma once

#include "core/platform/secure_storage.h"

// The desktop's secure store through QtKeychain (Secret Service on Linux, Credential Manager
// on Windows). Never falls back to an unencrypted file.
class KeychainSecureStorage : public SecureStorage {
public:
  explicit KeychainSecureStorage(QString service = QStringLiteral("quorvane"));

  QCoro::Task<std::optional<QString>> read(QString key) override;
  QCoro::Task<> write(QString key, QString value) override;
  QCoro::Task<> remove(QString key) override;

private:
  QString service_;
};
