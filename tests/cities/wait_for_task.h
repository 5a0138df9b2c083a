#pragma once

#include <QCoroTask>
#include <QEventLoop>

#include <exception>
#include <optional>

namespace detail_wait {

template <class T>
QCoro::Task<> settle(QCoro::Task<T> task, std::optional<T> *result, std::exception_ptr *error,
                     bool *done, QEventLoop *loop) {
  try {
    *result = co_await task;
  } catch (...) {
    *error = std::current_exception();
  }
  *done = true;
  loop->quit();
}

} // namespace detail_wait

// Runs the event loop until the task completes and answers its value or rethrows its failure.
// QCoro's own waitFor never returns from a task that throws.
template <class T> T waitForTask(QCoro::Task<T> task) {
  std::optional<T> result;
  std::exception_ptr error;
  bool done = false;
  QEventLoop loop;
  detail_wait::settle(std::move(task), &result, &error, &done, &loop);
  if (!done) {
    loop.exec();
  }
  if (error) {
    std::rethrow_exception(error);
  }
  return std::move(*result);
}
