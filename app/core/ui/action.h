#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

// How a widget runs an action: a request, a dialog, anything that waits.
//
//   runAction(this, saving_,
//             [repository, draft] { return repository->save(draft); },   // starts the work
//             [this](const CourtOut &court) { ... },                      // it succeeded
//             [this](const ActionFailure &failure) { showError(failure.message); });
//
// - The start runs at once, unless `busy` is set: then nothing starts and runAction answers
//   false (a second click while the first is on its way).
// - The task it returns must not touch the owner after its first wait; what uses the owner
//   goes in the two callbacks, which run only while the owner exists. A task that ends after
//   the owner was destroyed ends quietly; a failure of it is still logged.
// - `busy` is set while the task runs and cleared before either callback runs.
// - Exactly one of the callbacks runs (the owner still alive): a failure of the task, and a
//   throw from the result callback, reach the failure callback with a Spanish text for the
//   person, after the technical text went to the log.
// - The start callable is kept until the task ends, so a coroutine lambda's captures stay
//   valid for its whole run.

// A failed action, as the failure callback gets it.
struct ActionFailure {
  // What the person reads, as it is (failureWords): the service's explanation, a text by status
  // or kind of failure, or a general Spanish text; never an exception's technical text.
  QString message;
  // The technical text, as it was logged.
  QString details;
  std::exception_ptr error;
  // A write that the service may have carried out all the same (see writeOutcomeOf): the person
  // is told to check before repeating it, never to try again.
  bool mayHaveBeenTaken = false;
};

// What a page says after a write that may have been carried out, once it read again what the
// write changed; an area with words of its own says what to check.
QString writeMayHaveBeenTakenText();
// Whether a page tells the person that the write may have been carried out: it may have been,
// and the service gave no reason of its own (a 5xx that carries the service's "detail" is told
// by that detail; what the write may have changed is read again all the same).
bool tellsMayHaveBeenTaken(const ActionFailure &failure);
// What a page says after a write failed: `mayHaveBeenTaken` (what its area says to check) when
// tellsMayHaveBeenTaken, else `prefix` (what failed, when the page says it) and the failure's
// own words.
QString writeFailureText(const ActionFailure &failure, const QString &mayHaveBeenTaken,
                         const QString &prefix = QString());

// The running flag of one action of a widget (a member of it).
class ActionBusy {
public:
  bool isBusy() const { return busy_; }

private:
  template <class T, class Start, class OnResult, class OnFailure>
  friend QCoro::Task<> runActionTask(QPointer<QObject>, ActionBusy *, Start, OnResult, OnFailure);
  bool busy_ = false;
};

namespace action_detail {

// The text shown to the person when the failure itself says nothing they could use.
QString fallbackText();
// Logs the failure with the owner's class and builds what the failure callback gets.
ActionFailure describeFailure(const char *ownerClass, std::exception_ptr error, bool ownerGone);
void logCallbackFailure(const char *ownerClass, std::exception_ptr error);

template <class Start> using StartedTask = std::invoke_result_t<Start &>;
template <class Task> struct TaskValue;
template <class T> struct TaskValue<QCoro::Task<T>> { using type = T; };

} // namespace action_detail

template <class T, class Start, class OnResult, class OnFailure>
QCoro::Task<> runActionTask(QPointer<QObject> owner, ActionBusy *busy, Start start,
                            OnResult onResult, OnFailure onFailure) {
  const char *ownerClass = owner ? owner->metaObject()->className() : "QObject";
  std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
  std::exception_ptr error;
  if (busy) {
    busy->busy_ = true;
  }
  try {
    QCoro::Task<T> running = start();
    if constexpr (std::is_void_v<T>) {
      co_await std::move(running);
      value.emplace(true);
    } else {
      T result = co_await std::move(running);
      value.emplace(std::move(result));
    }
  } catch (...) {
    error = std::current_exception();
  }
  if (!owner) {
    if (error) {
      action_detail::describeFailure(ownerClass, error, true);
    }
    co_return;
  }
  if (busy) {
    busy->busy_ = false;
  }
  if (!error) {
    try {
      if constexpr (std::is_void_v<T>) {
        onResult();
      } else {
        onResult(std::move(*value));
      }
      co_return;
    } catch (...) {
      error = std::current_exception();
    }
  }
  const ActionFailure failure = action_detail::describeFailure(ownerClass, error, false);
  if (!owner) {
    co_return;
  }
  try {
    onFailure(failure);
  } catch (...) {
    action_detail::logCallbackFailure(ownerClass, std::current_exception());
  }
}

// Runs an action with a busy flag; false when it was already running (nothing started).
template <class Start, class OnResult, class OnFailure>
bool runAction(QObject *owner, ActionBusy &busy, Start start, OnResult onResult,
               OnFailure onFailure) {
  static_assert(std::is_invocable_v<OnFailure &, const ActionFailure &>,
                "the failure callback takes the ActionFailure");
  if (busy.isBusy()) {
    return false;
  }
  using T = typename action_detail::TaskValue<action_detail::StartedTask<Start>>::type;
  runActionTask<T>(QPointer<QObject>(owner), &busy, std::move(start), std::move(onResult),
                   std::move(onFailure));
  return true;
}

// Runs an action that may run more than once at a time (opening a link).
template <class Start, class OnResult, class OnFailure>
void runAction(QObject *owner, Start start, OnResult onResult, OnFailure onFailure) {
  static_assert(std::is_invocable_v<OnFailure &, const ActionFailure &>,
                "the failure callback takes the ActionFailure");
  using T = typename action_detail::TaskValue<action_detail::StartedTask<Start>>::type;
  runActionTask<T>(QPointer<QObject>(owner), nullptr, std::move(start), std::move(onResult),
                   std::move(onFailure));
}
