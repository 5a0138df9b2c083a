/*
 * Serves each read, write or removal of a secret as one QtKeychain job under the service name. A
 * call first waits for the gate, if there is one, then passes its job through runJob and judges
 * the job's error once that returns. A missing entry is an ordinary outcome when reading or
 * removing, and any other error leaves the coroutine as a SecureStorageError.
 */
#include "plugins/keychain_secure_storage.h"

#include "plugins/start_gate.h"

#include <QCoroSignal>
#include <qt6keychain/keychain.h>

#include <memory>

namespace {

template <class Job> QCoro::Task<> runJob(Job &job) {
  // The callers own the job through a unique_ptr and read its error and text after it has
  // finished, so it must not delete itself.
  job.setAutoDelete(false);
  job.setInsecureFallback(false);
  // A job that cannot reach the store may finish inside start(), before anything awaits it.
  bool finished = false;
  QObject::connect(&job, &QKeychain::Job::finished, &job, [&finished] { finished = true; });
  job.start();
  if (!finished) {
    co_await qCoro(&job, &QKeychain::Job::finished);
  }
}

[[noreturn]] void fail(const QKeychain::Job &job) {
  throw SecureStorageError(QStringLiteral("secure store: %1").arg(job.errorString()).toStdString());
}

} // namespace

KeychainSecureStorage::KeychainSecureStorage(QString service, std::shared_ptr<StartGate> gate)
    : service_(std::move(service)), gate_(std::move(gate)) {
}

QCoro::Task<> KeychainSecureStorage::waitForGate() {
  if (gate_ && !gate_->isOpen()) {
    // The gate is shared: it outlives this wait even if the store goes first.
    std::shared_ptr<StartGate> gate = gate_;
    co_await gate->passed();
  }
}

QCoro::Task<std::optional<QString>> KeychainSecureStorage::read(QString key) {
  co_await waitForGate();
  auto job = std::make_unique<QKeychain::ReadPasswordJob>(service_);
  job->setKey(key);
  co_await runJob(*job);
  // An absent key gives nullopt, so callers can tell it from a stored empty text.
  if (job->error() == QKeychain::EntryNotFound) {
    co_return std::nullopt;
  }
  if (job->error() != QKeychain::NoError) {
    fail(*job);
  }
  co_return job->textData();
}

QCoro::Task<> KeychainSecureStorage::write(QString key, QString value) {
  co_await waitForGate();
  auto job = std::make_unique<QKeychain::WritePasswordJob>(service_);
  job->setKey(key);
  job->setTextData(value);
  co_await runJob(*job);
  if (job->error() != QKeychain::NoError) {
    fail(*job);
  }
}

QCoro::Task<> KeychainSecureStorage::remove(QString key) {
  co_await waitForGate();
  auto job = std::make_unique<QKeychain::DeletePasswordJob>(service_);
  job->setKey(key);
  co_await runJob(*job);
  // Removing a key that is not there succeeds, so a removal can be repeated.
  if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound) {
    fail(*job);
  }
}
