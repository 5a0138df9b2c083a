#pragma once

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// Runs a coroutine method of a notifier while owning the notifier, so that a method still
// waiting when its provider is rebuilt or released finishes on a live object (what it sets
// then is dropped: the notifier is detached). Reached through `call` of Ref, WidgetRef and
// ProviderContainer:
//
//   co_await ref.call(selectedClubIdProvider, &SelectedClubNotifier::select, clubId);
//
// The arguments are copied into the call and live until the method ends.
namespace notifier_call_detail {

template <class R> struct TaskResult;
template <class T> struct TaskResult<QCoro::Task<T>> { using type = T; };

template <class T, class N, class Method, class... Args>
QCoro::Task<T> callOwning(std::shared_ptr<N> notifier, Method method, Args... args) {
  QCoro::Task<T> running = std::invoke(method, *notifier, args...);
  co_return co_await std::move(running);
}

} // namespace notifier_call_detail

template <class N, class Method, class... Args>
requires std::is_invocable_v<Method, N &, Args &...>
auto callNotifier(std::shared_ptr<N> notifier, Method method, Args &&...args) {
  using Result = std::invoke_result_t<Method, N &, Args &...>;
  using Value = typename notifier_call_detail::TaskResult<Result>::type;
  return notifier_call_detail::callOwning<Value, N, Method, std::decay_t<Args>...>(
      std::move(notifier), method, std::forward<Args>(args)...);
}
