#pragma once

#include "core/platform/secure_storage.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <optional>

// The store gave no answer in time. A kind of SecureStorageError, so that whoever already
// handles a failing store handles a frozen one too.
class SecureStorageTimeout : public SecureStorageError {
public:
  using SecureStorageError::SecureStorageError;
};

// Awaits `read` for `limit` at most, on a SingleShotTimer (tests drive it with FakeTimers):
// a keychain that hangs must not keep the panel on its waiting page. Past the limit this raises
// SecureStorageTimeout; the read goes on and its late answer is dropped.
QCoro::Task<std::optional<QString>> readWithin(QCoro::Task<std::optional<QString>> read,
                                               std::chrono::milliseconds limit);
