#pragma once

#include <QObject>

#include <coroutine>
#include <deque>

// Lets one failure at a time through, in the order the failures arrived. A coroutine awaits
// enter(); the one holding its turn calls leave() (through Turn) when it is done.
class FailureQueue {
public:
  FailureQueue() = default;
  FailureQueue(const FailureQueue &) = delete;
  FailureQueue &operator=(const FailureQueue &) = delete;

  struct EnterAwaiter {
    FailureQueue &queue;
    bool await_ready() noexcept;
    void await_suspend(std::coroutine_handle<> waiting) { queue.waiting_.push_back(waiting); }
    void await_resume() const noexcept {}
  };

  // Ends the turn when it goes out of scope, also when the handling threw.
  class Turn {
  public:
    explicit Turn(FailureQueue &queue) : queue_(queue) {}
    ~Turn() { queue_.leave(); }
    Turn(const Turn &) = delete;
    Turn &operator=(const Turn &) = delete;

  private:
    FailureQueue &queue_;
  };

  EnterAwaiter enter() { return EnterAwaiter{*this}; }
  bool busy() const { return busy_; }
  std::size_t waiting() const { return waiting_.size(); }

private:
  void leave();

  bool busy_ = false;
  std::deque<std::coroutine_handle<>> waiting_;
  // Resumes the next waiter from the event loop, not from inside the one that is leaving.
  QObject context_;
};
