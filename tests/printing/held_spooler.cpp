/*
 * Makes printer calls block on one condition variable until the test releases them, counting those
 * held and recording each call's thread and bytes under the same mutex.
 */
#include "held_spooler.h"

#include <QThread>

#include <utility>

HeldSpooler::HeldSpooler(QStringList names) : names_(std::move(names)) {
}

QStringList HeldSpooler::printerNames() {
  std::unique_lock lock(mutex_);
  wait(lock);
  return names_;
}

void HeldSpooler::printRaw(const QString &, const QByteArray &bytes) {
  std::unique_lock lock(mutex_);
  wait(lock);
  taken_ << bytes;
}

void HeldSpooler::wait(std::unique_lock<std::mutex> &lock) {
  lastCallThread_ = QThread::currentThread();
  if (!holding_) {
    return;
  }
  // A call held before letThrough() stays held: only release() moves the generation on.
  const int generation = generation_;
  ++held_;
  // Waiting gives up the mutex, so release() and heldCount() can get in. Comparing generations
  // also sends a spurious wake-up back to waiting.
  released_.wait(lock, [&] { return generation_ != generation; });
  --held_;
}

void HeldSpooler::letThrough() {
  const std::lock_guard lock(mutex_);
  holding_ = false;
}

void HeldSpooler::release() {
  {
    const std::lock_guard lock(mutex_);
    holding_ = false;
    ++generation_;
  }
  // Notified once the lock is gone, so woken calls need not queue behind it.
  released_.notify_all();
}

int HeldSpooler::heldCount() const {
  const std::lock_guard lock(mutex_);
  return held_;
}

QThread *HeldSpooler::lastCallThread() const {
  const std::lock_guard lock(mutex_);
  return lastCallThread_;
}

QList<QByteArray> HeldSpooler::taken() const {
  const std::lock_guard lock(mutex_);
  return taken_;
}
