#pragma once

#include "core/state/one_shot.h"
#include "support/task_runner.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QList>

#include <exception>
#include <memory>
#include <optional>
#include <utility>

// Answers that a test hands out one by one, standing in for a service: a build awaits
// `next()` and the test decides when, and with what, each waiting build is answered.
template <class T> class PendingAnswers {
public:
  struct Answer {
    T value{};
    bool fail = false;
  };

  QCoro::Task<T> next() {
    auto shot = std::make_shared<OneShot<Answer>>();
    waiting_.append(shot);
    ++calls_;
    const Answer answer = co_await OneShot<Answer>::wait(shot);
    if (answer.fail) {
      throw std::runtime_error("el servicio falló");
    }
    co_return answer.value;
  }

  int calls() const { return calls_; }
  int waiting() const { return int(waiting_.size()); }
  // Answers the oldest waiting call.
  void answer(T value) { waiting_.takeFirst()->complete(Answer{value, false}); }
  void answerAt(int index, T value) { waiting_.takeAt(index)->complete(Answer{value, false}); }
  void fail() { waiting_.takeFirst()->complete(Answer{T{}, true}); }
  // Fails whatever still waits and lets those coroutines end, so none is left suspended.
  void reset() {
    while (!waiting_.isEmpty()) {
      fail();
    }
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    calls_ = 0;
  }

private:
  QList<std::shared_ptr<OneShot<Answer>>> waiting_;
  int calls_ = 0;
};
