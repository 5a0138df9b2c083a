#pragma once

#include "core/ui/single_shot_timer.h"

#include <QCoroTask>

#include <chrono>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

// Work that did not end within its limit.
class TimeLimitExceeded : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

namespace time_limit_detail {

// Whichever comes first, the answer or the limit, settles the outcome and wakes the waiter.
template <class T> struct Race {
  bool settled = false;
  std::optional<T> value;
  std::exception_ptr failure;
  std::coroutine_handle<> waiter;
  SingleShotTimer limit;

  void settle() {
    settled = true;
    limit.cancel();
    if (const auto resuming = std::exchange(waiter, nullptr)) {
      resuming.resume();
    }
  }
};

template <class T> struct Settled {
  std::shared_ptr<Race<T>> race;
  bool await_ready() const noexcept { return race->settled; }
  void await_suspend(std::coroutine_handle<> waiter) { race->waiter = waiter; }
  void await_resume() const noexcept {}
};

// Started with nothing awaiting it: it holds the race until the work ends, if ever.
template <class T> QCoro::Task<> answer(std::shared_ptr<Race<T>> race, QCoro::Task<T> work) {
  std::optional<T> value;
  std::exception_ptr failure;
  try {
    T result = co_await std::move(work);
    value.emplace(std::move(result));
  } catch (...) {
    failure = std::current_exception();
  }
  if (race->settled) {
    co_return;
  }
  race->value = std::move(value);
  race->failure = failure;
  race->settle();
}

} // namespace time_limit_detail

// Awaits `work` for `limit` at most, on a SingleShotTimer (tests drive it with FakeTimers): a
// service or a store that never answers must not hold the person on a wait. Past the limit
// this raises what `overdue` gives (TimeLimitExceeded when none); the work goes on and its late
// answer is dropped.
template <class T>
QCoro::Task<T> withinTime(QCoro::Task<T> work, std::chrono::milliseconds limit,
                          std::function<std::exception_ptr()> overdue = {}) {
  using Race = time_limit_detail::Race<T>;
  auto race = std::make_shared<Race>();
  const std::weak_ptr<Race> weak = race;
  race->limit.start(int(limit.count()), [weak, overdue = std::move(overdue)] {
    const auto current = weak.lock();
    if (!current || current->settled) {
      return;
    }
    current->failure =
        overdue
            ? overdue()
            : std::make_exception_ptr(TimeLimitExceeded("the work did not end within its limit"));
    current->settle();
  });
  time_limit_detail::answer<T>(race, std::move(work));
  // Named, not a temporary of the co_await: GCC 12 destroys those twice.
  time_limit_detail::Settled<T> settled{race};
  co_await settled;
  if (race->failure) {
    std::rethrow_exception(race->failure);
  }
  co_return std::move(*race->value);
}
