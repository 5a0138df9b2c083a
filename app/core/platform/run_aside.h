#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

// Runs `work` on a worker thread; the task resumes with its value, or throws what it threw.
// `work` takes values only: it outlives nothing it could point into. Await the task as a named
// value, never as a temporary of the awaiting expression: GCC 12 destroys such a temporary twice.
template <class Work> QCoro::Task<std::invoke_result_t<Work &>> runAside(Work work) {
  using Value = std::invoke_result_t<Work &>;
  auto promise = std::make_shared<QPromise<Value>>();
  QFuture<Value> done = promise->future();
  promise->start();
  QThreadPool::globalInstance()->start([promise, work = std::move(work)]() mutable {
    try {
      promise->addResult(work());
    } catch (...) {
      promise->setException(std::current_exception());
    }
    promise->finish();
  });
  co_return co_await done;
}
