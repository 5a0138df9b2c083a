/*
 * Each operation builds its call text, waits in a Turn and only after resuming checks for failure
 * and touches `values`. Changes made to `failing` or `values` during the wait therefore count. A
 * Turn passes straight through, parks its coroutine in `held_` or hands it to a timer, and a
 * released call leaves `held_` through that same timer path.
 */
#include "support/in_memory_secure_storage.h"

#include <QTimer>

#include <iterator>

void InMemorySecureStorage::throwIfFailing() const {
  // A set `failure` is thrown even while `failing` is false.
  if (failure) {
    std::rethrow_exception(failure);
  }
  if (failing) {
    throw SecureStorageError("secure store unavailable");
  }
}

bool InMemorySecureStorage::Turn::await_ready() const noexcept {
  return storage->answering == Answering::atOnce;
}

void InMemorySecureStorage::Turn::await_suspend(std::coroutine_handle<> waiter) {
  // await_ready() has already let atOnce through, so whatever is not held here is a delayed
  // answer.
  if (storage->answering == Answering::held) {
    storage->held_.push_back(Held{call, waiter});
  } else {
    storage->resumeSoon(waiter, storage->delay);
  }
}

void InMemorySecureStorage::resumeSoon(std::coroutine_handle<> waiter,
                                       std::chrono::milliseconds after) {
  QTimer::singleShot(after, &timers_, [waiter] { waiter.resume(); });
}

QStringList InMemorySecureStorage::heldCalls() const {
  QStringList calls;
  for (const Held &entry : held_) {
    calls << entry.call;
  }
  return calls;
}

void InMemorySecureStorage::release(int index) {
  if (index < 0 || index >= int(held_.size())) {
    return;
  }
  auto it = std::next(held_.begin(), index);
  // The handle is copied out first, since erasing destroys the entry that holds it.
  const std::coroutine_handle<> waiter = it->waiter;
  held_.erase(it);
  resumeSoon(waiter, std::chrono::milliseconds(0));
}

void InMemorySecureStorage::releaseAll() {
  // Each pass shortens the list by one, and no waiter runs inside the loop because release() only
  // schedules it.
  while (!held_.empty()) {
    release(0);
  }
}

QCoro::Task<std::optional<QString>> InMemorySecureStorage::read(QString key) {
  const QString call = QStringLiteral("read ") + key;
  co_await answerTurn(call);
  throwIfFailing();
  // A missing key answers nullopt, while a stored empty string comes back as an empty string.
  if (!values.contains(key)) {
    co_return std::nullopt;
  }
  co_return values.value(key);
}

QCoro::Task<> InMemorySecureStorage::write(QString key, QString value) {
  const QString call = QStringLiteral("write ") + key;
  co_await answerTurn(call);
  throwIfFailing();
  values.insert(key, value);
}

QCoro::Task<> InMemorySecureStorage::remove(QString key) {
  const QString call = QStringLiteral("remove ") + key;
  co_await answerTurn(call);
  throwIfFailing();
  values.remove(key);
}
