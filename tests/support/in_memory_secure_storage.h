#pragma once

#include "core/platform/secure_storage.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <chrono>
#include <coroutine>
#include <exception>
#include <list>

// A secure store kept in memory, for tests. It can be told to fail every call, and to answer
// the way the desktop keychain does: on a later turn of the event loop, or only when the test
// releases the call (a keychain that hangs, when never released). A call takes effect when it
// is answered, and `failing` is looked at then.
class InMemorySecureStorage : public SecureStorage {
public:
  enum class Answering {
    atOnce, // within the call, as no desktop keychain does
    later,  // after `delay`, from the event loop
    held,   // when the test releases the call
  };

  QCoro::Task<std::optional<QString>> read(QString key) override;
  QCoro::Task<> write(QString key, QString value) override;
  QCoro::Task<> remove(QString key) override;

  // The held calls, oldest first, as "read club_auth_token" or "write club_auth_token".
  QStringList heldCalls() const;
  // Answers the held call at `index` (oldest first) on the next turn of the event loop.
  void release(int index = 0);
  void releaseAll();

  QHash<QString, QString> values;
  // Every call fails with a SecureStorageError, or with `failure` when one is set.
  bool failing = false;
  std::exception_ptr failure;
  Answering answering = Answering::atOnce;
  std::chrono::milliseconds delay{5};

private:
  struct Held {
    QString call;
    std::coroutine_handle<> waiter;
  };
  struct Turn {
    InMemorySecureStorage *storage;
    QString call;
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<> waiter);
    void await_resume() const noexcept {}
  };

  void throwIfFailing() const;
  Turn answerTurn(QString call) { return Turn{this, std::move(call)}; }
  void resumeSoon(std::coroutine_handle<> waiter, std::chrono::milliseconds after);

  std::list<Held> held_;
  // Pending answers end with the store.
  QObject timers_;
};
