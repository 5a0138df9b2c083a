#pragma once

#include "core/ui/lasting_action.h"
#include "core/ui/still_shown.h"

#include <QPointer>
#include <QWidget>

#include <optional>
#include <type_traits>
#include <utility>

// An action that asks the person first (a confirmation, a picker, a form in a dialog), then
// makes one request with the answer:
//
//   askThenAct(this, removing_,
//              [message](QWidget *anchor) {
//                return confirmDestructive(anchor, title, message, label);
//              },
//              [repository, clubId, courtId] { return repository->deleteCourt(clubId, courtId); },
//              [this] { Router::of(this).pop(); },
//              [this](const ActionFailure &failure) { showError(failure.message); });
//
// - The question gets the owner as the anchor of its dialog, at once; it keeps values, never
//   the widget. It gives a QCoro::Task<bool> (true goes on) or a QCoro::Task<std::optional<V>>
//   (a value goes on, and the request gets it).
// - The request starts once the person answered, after a wait: it takes the answer and values
//   read before, never the widget. An answer that comes when the owner is no longer on screen
//   (closed, or its page left) starts nothing.
// - A dismissed question starts nothing and calls neither callback; `busy` is clear again.
// - `busy` covers the question and the request, so a second click meanwhile starts nothing.
// - The lasting effects (the overload that takes them) run once the request ended, whether or
//   not the owner still exists. Then one of the callbacks runs, as runAction's do, and only
//   while the owner is still on screen: a page left meanwhile hears nothing.
//
// askThenActTask is the same for a flow that its caller awaits: it ends with the action.
// askThen is the question alone: its callback gets the answer as the dialog gave it.
namespace ask_detail {

template <class Answer> struct Asked;

template <> struct Asked<bool> {
  static bool given(bool answer) { return answer; }
  template <class Act> static auto act(Act &act, bool) { return act(); }
};

template <class V> struct Asked<std::optional<V>> {
  static bool given(const std::optional<V> &answer) { return answer.has_value(); }
  template <class Act> static auto act(Act &act, std::optional<V> answer) {
    return act(std::move(*answer));
  }
};

template <class Ask>
using AnswerOf = typename action_detail::TaskValue<std::invoke_result_t<Ask &, QWidget *>>::type;
template <class Ask, class Act>
using ActedTask =
    decltype(Asked<AnswerOf<Ask>>::act(std::declval<Act &>(), std::declval<AnswerOf<Ask>>()));
template <class Ask, class Act>
using ActedValue = typename action_detail::TaskValue<ActedTask<Ask, Act>>::type;
// What the request ended with; a request without a value ends with true.
template <class T> using Done = std::conditional_t<std::is_void_v<T>, bool, T>;

template <class T, class Ask, class Act, class Lasting>
QCoro::Task<std::optional<Done<T>>> askedThenActed(QPointer<QWidget> owner, Ask ask, Act act,
                                                   Lasting lasting) {
  using Answer = AnswerOf<Ask>;
  QCoro::Task<Answer> asking = ask(owner.data());
  Answer answer = co_await std::move(asking);
  if (!Asked<Answer>::given(answer) || !stillShown(owner)) {
    co_return std::nullopt;
  }
  QCoro::Task<T> acting = lasting(Asked<Answer>::act(act, std::move(answer)));
  if constexpr (std::is_void_v<T>) {
    co_await std::move(acting);
    co_return true;
  } else {
    T value = co_await std::move(acting);
    co_return std::optional<T>(std::move(value));
  }
}

// The action as runActionTask runs it, under `busy` when there is one.
template <class T, class Ask, class Act, class Lasting, class OnDone, class OnFailure>
QCoro::Task<> run(QWidget *owner, ActionBusy *busy, Ask ask, Act act, Lasting lasting,
                  OnDone onDone, OnFailure onFailure) {
  const QPointer<QWidget> guard(owner);
  auto start = [guard, ask = std::move(ask), act = std::move(act), lasting = std::move(lasting)] {
    return askedThenActed<T>(guard, ask, act, lasting);
  };
  auto done = [guard, onDone = std::move(onDone)](std::optional<Done<T>> answer) {
    if (!answer || !stillShown(guard)) {
      return;
    }
    if constexpr (std::is_void_v<T>) {
      onDone();
    } else {
      onDone(std::move(*answer));
    }
  };
  auto failed = [guard, onFailure = std::move(onFailure)](const ActionFailure &failure) {
    if (stillShown(guard)) {
      onFailure(failure);
    }
  };
  using Started = std::optional<Done<T>>;
  return runActionTask<Started>(QPointer<QObject>(owner), busy, std::move(start), std::move(done),
                                std::move(failed));
}

template <class T> auto plainRequest() {
  return [](QCoro::Task<T> acting) { return acting; };
}

template <class T> auto withLasting(LastingEffects<T> effects) {
  return [effects = std::move(effects)](QCoro::Task<T> acting) {
    return lasting_detail::withEffects<T>(std::move(acting), effects);
  };
}

} // namespace ask_detail

// Asks, then makes the request; false when `busy` was set (nothing asked).
template <class Ask, class Act, class OnDone, class OnFailure>
bool askThenAct(QWidget *owner, ActionBusy &busy, Ask ask, Act act, OnDone onDone,
                OnFailure onFailure) {
  if (busy.isBusy()) {
    return false;
  }
  using T = ask_detail::ActedValue<Ask, Act>;
  ask_detail::run<T>(owner, &busy, std::move(ask), std::move(act), ask_detail::plainRequest<T>(),
                     std::move(onDone), std::move(onFailure));
  return true;
}

// Asks, then makes the request, then its lasting effects.
template <class Ask, class Act, class T, class OnDone, class OnFailure>
bool askThenAct(QWidget *owner, ActionBusy &busy, Ask ask, Act act, LastingEffects<T> effects,
                OnDone onDone, OnFailure onFailure) {
  static_assert(std::is_same_v<T, ask_detail::ActedValue<Ask, Act>>,
                "the effects take what the request gives");
  if (busy.isBusy()) {
    return false;
  }
  ask_detail::run<T>(owner, &busy, std::move(ask), std::move(act),
                     ask_detail::withLasting<T>(std::move(effects)), std::move(onDone),
                     std::move(onFailure));
  return true;
}

// Asks, then makes the request; the task ends once all of it ended, however it did.
template <class Ask, class Act, class OnDone, class OnFailure>
QCoro::Task<> askThenActTask(QWidget *owner, Ask ask, Act act, OnDone onDone, OnFailure onFailure) {
  using T = ask_detail::ActedValue<Ask, Act>;
  return ask_detail::run<T>(owner, nullptr, std::move(ask), std::move(act),
                            ask_detail::plainRequest<T>(), std::move(onDone), std::move(onFailure));
}

// The same with the request's lasting effects.
template <class Ask, class Act, class T, class OnDone, class OnFailure>
QCoro::Task<> askThenActTask(QWidget *owner, Ask ask, Act act, LastingEffects<T> effects,
                             OnDone onDone, OnFailure onFailure) {
  static_assert(std::is_same_v<T, ask_detail::ActedValue<Ask, Act>>,
                "the effects take what the request gives");
  return ask_detail::run<T>(owner, nullptr, std::move(ask), std::move(act),
                            ask_detail::withLasting<T>(std::move(effects)), std::move(onDone),
                            std::move(onFailure));
}

namespace ask_detail {

template <class First, class Then>
using InTurnTask = std::invoke_result_t<Then &, QWidget *, typename AnswerOf<First>::value_type>;

template <class First, class Then>
InTurnTask<First, Then> askedInTurn(QPointer<QWidget> anchor, First first, Then then) {
  using Result = typename action_detail::TaskValue<InTurnTask<First, Then>>::type;
  QCoro::Task<AnswerOf<First>> asking = first(anchor.data());
  AnswerOf<First> answer = co_await std::move(asking);
  if (!answer || !stillShown(anchor)) {
    co_return Result{};
  }
  InTurnTask<First, Then> next = then(anchor.data(), std::move(*answer));
  co_return co_await std::move(next);
}

} // namespace ask_detail

// A question asked in two turns over one anchor: `first` gives a QCoro::Task<std::optional<A>>,
// and `then` (anchor, A) the question's own answer, a QCoro::Task<std::optional<V>>. The second
// turn comes only while the anchor is still on screen; a dismissed first turn ends the question.
template <class First, class Then> auto askInTurn(First first, Then then) {
  return [first = std::move(first), then = std::move(then)](QWidget *anchor) {
    return ask_detail::askedInTurn(QPointer<QWidget>(anchor), first, then);
  };
}

// Asks with a dialog over `owner`; false when `busy` was set (nothing asked).
template <class Ask, class OnAnswer, class OnFailure>
bool askThen(QWidget *owner, ActionBusy &busy, Ask ask, OnAnswer onAnswer, OnFailure onFailure) {
  return runAction(
      owner, busy, [owner, ask = std::move(ask)] { return ask(owner); }, std::move(onAnswer),
      std::move(onFailure));
}

// Asks with a dialog over `owner`, also while another question of it is open.
template <class Ask, class OnAnswer, class OnFailure>
void askThen(QWidget *owner, Ask ask, OnAnswer onAnswer, OnFailure onFailure) {
  runAction(
      owner, [owner, ask = std::move(ask)] { return ask(owner); }, std::move(onAnswer),
      std::move(onFailure));
}
