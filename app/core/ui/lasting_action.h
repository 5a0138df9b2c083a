#pragma once

#include "core/errors/service_answer.h"
#include "core/state/weak_container.h"
#include "core/ui/action.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// An action whose outcome matters beyond the widget that started it: a charge that the service
// took must still refresh the shared lists and print its ticket when its sheet was closed while
// it waited. The effects are captured before the first wait and hold only values (the
// container, a service, ids), never the widget; the two callbacks of runAction stay the only
// way back to the widget, and run only while it exists.
//
//   runLastingAction(this, charging_,
//                    [repository, input] { return repository->charge(clubId, input); },
//                    LastingEffects<TabOut>{.succeeded = [container](const TabOut &) { ... },
//                                           .failed = [container](std::exception_ptr) { ... }},
//                    [this](const TabOut &tab) { ... },                  // the widget, if alive
//                    [this](const ActionFailure &failure) { ... });
//
// A write that may have been carried out although it failed (no answer, a 5xx, an unreadable
// answer: see writeOutcomeOf) reads again, through `maybeTaken`, what it may have changed. The
// action stays busy until that read ended, so its page offers it again only over what the
// service now holds; then the failure reaches the widget with `mayHaveBeenTaken` set.
template <class T> struct LastingEffects {
  std::function<void(const T &)> succeeded{};
  std::function<void(std::exception_ptr)> failed{};
  std::function<QCoro::Task<>()> maybeTaken{};
};

// The read again of a write that may have been taken: the provider is thrown away and its next
// value awaited (a failure of that read is the page's own to show).
template <class P> std::function<QCoro::Task<>()> readAgain(WeakContainer container, P provider) {
  return [container, provider]() -> QCoro::Task<> {
    container.invalidate(provider);
    co_await container.future(provider);
  };
}

// A write that answers nothing, as one that answers true, for the effects that take an answer.
QCoro::Task<bool> answeredTrue(QCoro::Task<> running);

// The next value of a provider, awaited (its failure is the page's own to show).
template <class P> std::function<QCoro::Task<>()> settledOf(WeakContainer container, P provider) {
  return [container, provider]() -> QCoro::Task<> { co_await container.future(provider); };
}

// The read again of a write that changed what these asynchronous providers hold: all are thrown
// away at once, then each next value awaited.
template <class... P>
std::function<QCoro::Task<>()> readAllAgain(WeakContainer container, P... providers) {
  return [container, providers...]() -> QCoro::Task<> {
    (container.invalidate(providers), ...);
    const std::vector<std::function<QCoro::Task<>()>> settling{settledOf(container, providers)...};
    for (const std::function<QCoro::Task<>()> &settled : settling) {
      QCoro::Task<> waiting = settled();
      co_await std::move(waiting);
    }
  };
}

// The lasting effects of a write that changes what these asynchronous providers hold: they load
// again once it succeeded, and are read again, before its action is offered again, when it may
// have been taken.
template <class T, class... P>
LastingEffects<T> reloadEffects(WeakContainer container, P... providers) {
  return LastingEffects<T>{
      .succeeded = [container, providers...](const T &) { (container.invalidate(providers), ...); },
      .maybeTaken = readAllAgain(container, providers...)};
}

// The read again of a write whose page keeps what it shows itself, not in a provider: what
// `read` gives lands in `into`, for the page's failure callback to show.
template <class R>
std::function<QCoro::Task<>()> readInto(std::shared_ptr<std::optional<R>> into,
                                        std::function<QCoro::Task<R>()> read) {
  return [into, read]() -> QCoro::Task<> {
    QCoro::Task<R> reading = read();
    R value = co_await std::move(reading);
    into->emplace(std::move(value));
  };
}

namespace lasting_detail {

void logEffectFailure(std::exception_ptr error);
// Runs the read again of a write that may have been taken; its failure is only logged.
QCoro::Task<> readAgainQuietly(std::function<QCoro::Task<>()> read);

template <class Effect, class... Args> void runEffect(const Effect &effect, Args &&...args) {
  if (!effect) {
    return;
  }
  try {
    effect(std::forward<Args>(args)...);
  } catch (...) {
    logEffectFailure(std::current_exception());
  }
}

template <class T> QCoro::Task<T> withEffects(QCoro::Task<T> running, LastingEffects<T> effects) {
  std::optional<T> value;
  std::exception_ptr error;
  try {
    T result = co_await std::move(running);
    value.emplace(std::move(result));
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    runEffect(effects.failed, error);
    if (effects.maybeTaken && answerMayHaveBeenTaken(error)) {
      co_await readAgainQuietly(effects.maybeTaken);
    }
    std::rethrow_exception(error);
  }
  runEffect(effects.succeeded, std::as_const(*value));
  co_return std::move(*value);
}

} // namespace lasting_detail

// runAction with effects that run when the work ends, whether or not the owner still exists
// (before the owner's callbacks, when it does).
template <class Start, class T, class OnResult, class OnFailure>
bool runLastingAction(QObject *owner, ActionBusy &busy, Start start, LastingEffects<T> effects,
                      OnResult onResult, OnFailure onFailure) {
  auto lasting = [start = std::move(start), effects = std::move(effects)]() mutable {
    return lasting_detail::withEffects<T>(start(), effects);
  };
  return runAction(owner, busy, std::move(lasting), std::move(onResult), std::move(onFailure));
}
