#pragma once

#include <QCoroTask>
#include <QEventLoop>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

// Runs a coroutine to its end from a synchronous test, handling events meanwhile, and hands
// back its value or throws its failure (QCoro::waitFor never returns when the task throws).
namespace detail {
template <class T>
QCoro::Task<> runInto(QCoro::Task<T> task, std::optional<T> &value, std::exception_ptr &failure,
                      bool &done, QEventLoop &loop) {
  try {
    value = co_await std::move(task);
  } catch (...) {
    failure = std::current_exception();
  }
  done = true;
  loop.quit();
}

inline QCoro::Task<> runInto(QCoro::Task<> task, std::exception_ptr &failure, bool &done,
                             QEventLoop &loop) {
  try {
    co_await std::move(task);
  } catch (...) {
    failure = std::current_exception();
  }
  done = true;
  loop.quit();
}
} // namespace detail

template <class T> T runTask(QCoro::Task<T> task) {
  QEventLoop loop;
  std::exception_ptr failure;
  bool done = false;
  if constexpr (std::is_void_v<T>) {
    auto runner = detail::runInto(std::move(task), failure, done, loop);
    if (!done) {
      loop.exec();
    }
    if (failure) {
      std::rethrow_exception(failure);
    }
  } else {
    std::optional<T> value;
    auto runner = detail::runInto(std::move(task), value, failure, done, loop);
    if (!done) {
      loop.exec();
    }
    if (failure) {
      std::rethrow_exception(failure);
    }
    return std::move(*value);
  }
}

// Runs a coroutine to its end and hands back the exception it threw, of type E; fails with
// std::logic_error when it succeeded or threw something else.
template <class E, class T> E failureOf(QCoro::Task<T> task) {
  try {
    runTask(std::move(task));
  } catch (const E &failure) {
    return failure;
  }
  throw std::logic_error("the task did not fail as expected");
}

// Starts a coroutine and lets it run while the test goes on; the test waits for it with
// QTRY_VERIFY(pending.isDone()).
template <class T> class PendingTask {
public:
  explicit PendingTask(QCoro::Task<T> task) : state_(std::make_shared<State>()) {
    run(std::move(task), state_);
  }

  bool isDone() const { return state_->done; }
  bool hasFailed() const { return state_->failure != nullptr; }
  const T &value() const {
    if (state_->failure) {
      std::rethrow_exception(state_->failure);
    }
    return *state_->value;
  }
  // The failure it ended with, of type E; throws std::logic_error otherwise.
  template <class E> E failure() const {
    try {
      if (state_->failure) {
        std::rethrow_exception(state_->failure);
      }
    } catch (const E &failure) {
      return failure;
    }
    throw std::logic_error("the task did not fail as expected");
  }

private:
  struct State {
    bool done = false;
    std::optional<T> value;
    std::exception_ptr failure;
  };

  static QCoro::Task<> run(QCoro::Task<T> task, std::shared_ptr<State> state) {
    try {
      state->value = co_await std::move(task);
    } catch (...) {
      state->failure = std::current_exception();
    }
    state->done = true;
  }

  std::shared_ptr<State> state_;
};
