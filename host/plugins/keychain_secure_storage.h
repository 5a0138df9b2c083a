#pragma once

#include "core/platform/secure_storage.h"

#include <memory>

class StartGate;

// The desktop's secure store through QtKeychain (Secret Service on Linux, Credential Manager
// on Windows). Never falls back to an unencrypted file.
class KeychainSecureStorage : public SecureStorage {
public:
  // Without a gate the store is used at once; with one, nothing reaches the keyring before
  // the gate opens.
  explicit KeychainSecureStorage(QString service = QStringLiteral("quorvane"),
                                 std::shared_ptr<StartGate> gate = nullptr);

  QCoro::Task<std::optional<QString>> read(QString key) override;
  QCoro::Task<> write(QString key, QString value) override;
  QCoro::Task<> remove(QString key) override;

private:
  QCoro::Task<> waitForGate();

  QString service_;
  std::shared_ptr<StartGate> gate_;
};
