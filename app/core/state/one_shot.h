#pragma once

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

// Resumes a coroutine on a later turn of the event loop, never inside the caller's stack, so
// that whoever completes a wait (a provider settling, a page being popped) is not re-entered
// by the waiting code.
void resumeLater(std::coroutine_handle<> handle);

// A value delivered once to at most one waiting coroutine: `co_await shot.wait()`.
template <class T> class OneShot {
public:
  void complete(T value) {
    if (value_) {
      return;
    }
    value_.emplace(std::move(value));
    if (auto handle = std::exchange(waiter_, {})) {
      resumeLater(handle);
    }
  }
  bool isComplete() const { return value_.has_value(); }

  struct Awaiter {
    std::shared_ptr<OneShot> shot;
    bool await_ready() const noexcept { return shot->value_.has_value(); }
    void await_suspend(std::coroutine_handle<> handle) noexcept { shot->waiter_ = handle; }
    T await_resume() { return *shot->value_; }
  };
  // The shot must be held by a shared_ptr; the awaiter keeps it alive while waiting.
  static Awaiter wait(std::shared_ptr<OneShot> shot) { return Awaiter{std::move(shot)}; }

private:
  std::optional<T> value_;
  std::coroutine_handle<> waiter_;
};
