#pragma once

#include "core/state/one_shot.h"

#include <QCoroTask>
#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// Runs a blocking call on a short-lived thread of its own and waits for it on the calling
// thread's event loop, for at most `limit`: nothing when the time ran out, else the call's value
// or its exception. A call that never returns cannot be stopped; it keeps its thread and is
// forgotten, so that it holds nothing behind it.
template <class T>
QCoro::Task<std::optional<T>> boundedWorkerCall(std::function<T()> work,
                                                std::chrono::milliseconds limit) {
  // The worker shares nothing with this thread but the promise, which outlives either side.
  auto promise = std::make_shared<QPromise<T>>();
  QFuture<T> future = promise->future();
  promise->start();
  QThread *worker = QThread::create([promise, work = std::move(work)] {
    try {
      promise->addResult(work());
    } catch (...) {
      promise->setException(std::current_exception());
    }
    promise->finish();
  });
  QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);

  auto finished = std::make_shared<OneShot<bool>>();
  QFutureWatcher<T> watcher;
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&watcher, &QFutureWatcherBase::finished, &watcher,
                   [finished] { finished->complete(true); });
  QObject::connect(&deadline, &QTimer::timeout, &deadline,
                   [finished] { finished->complete(false); });
  watcher.setFuture(future);
  deadline.start(limit);
  worker->start();
  if (!co_await OneShot<bool>::wait(finished)) {
    co_return std::nullopt;
  }
  co_return future.result();
}
