#pragma once

#include "core/state/async_value.h"
#include "core/state/ref.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <stdexcept>

struct NotifierAccess;

// What every notifier has: its Ref and its link to the provider that made it. A provider makes
// a new notifier for each build; the old one is detached, and whatever it sets from then on is
// dropped, so a method still running for a discarded build cannot touch the new state.
class NotifierBase : public std::enable_shared_from_this<NotifierBase> {
public:
  virtual ~NotifierBase() = default;

  // False once the build that made this notifier was discarded (rebuild or release).
  bool isAttached() const {
    auto element = element_.lock();
    return element && !element->isDisposed() && element->generation() == generation_;
  }

protected:
  Ref &ref() { return ref_; }
  // An owning handle to this notifier. Callers reach its coroutine methods through `call`,
  // which owns the notifier for the method's whole run, so a method needs none of its own.
  std::shared_ptr<NotifierBase> retainSelf() { return shared_from_this(); }

  std::weak_ptr<ElementBase> element_;

private:
  friend struct NotifierAccess;
  Ref ref_;
  quint64 generation_ = 0;
};

// A notifier over a synchronous state S.
template <class S> class NotifierCore : public NotifierBase {
public:
  using State = S;

  const S &state() const {
    if (auto element = attachedElement(); element && element->storedState()) {
      return *element->storedState();
    }
    if (last_) {
      return *last_;
    }
    throw std::logic_error("the notifier has no state yet");
  }

protected:
  // Watchers hear of it only when the value changed (values without operator== always count).
  void setState(S value) {
    if (auto element = attachedElement()) {
      element->setState(std::move(value));
    }
  }
  template <class F> void update(F &&change) { setState(change(state())); }

private:
  friend struct NotifierAccess;
  virtual S buildState() = 0;

  std::shared_ptr<StateElement<S>> attachedElement() const {
    return isAttached() ? std::static_pointer_cast<StateElement<S>>(element_.lock()) : nullptr;
  }

  std::optional<S> last_;
};

template <class S> class Notifier : public NotifierCore<S> {
protected:
  virtual S build() = 0;

private:
  S buildState() final { return build(); }
};

template <class S, class Arg> class FamilyNotifier : public NotifierCore<S> {
public:
  const Arg &arg() const { return *arg_; }

protected:
  virtual S build(const Arg &arg) = 0;

private:
  friend struct NotifierAccess;
  S buildState() final { return build(*arg_); }
  std::optional<Arg> arg_;
};

class AsyncElementHooks {
public:
  virtual ~AsyncElementHooks() = default;
  // A state set by a method supersedes the answer of a build still running.
  virtual void supersedePendingBuild() = 0;
};

// A notifier whose state is an AsyncValue<V>, built by a coroutine.
template <class V> class AsyncNotifierCore : public NotifierBase {
public:
  using Value = V;

  AsyncValue<V> state() const {
    if (auto element = attachedElement(); element && element->storedState()) {
      return *element->storedState();
    }
    return last_ ? *last_ : AsyncValue<V>::loading();
  }

protected:
  void setState(AsyncValue<V> value) {
    if (auto element = attachedElement()) {
      dynamic_cast<AsyncElementHooks &>(*element).supersedePendingBuild();
      element->setState(std::move(value));
    }
  }
  void setData(V value) { setState(AsyncValue<V>::data(std::move(value))); }
  // Loading and error keep the data shown so far.
  void setLoading() { setState(AsyncValue<V>::loading().withPrevious(state())); }
  void setError(std::exception_ptr error) {
    setState(AsyncValue<V>::failure(error).withPrevious(state()));
  }

private:
  friend struct NotifierAccess;
  virtual QCoro::Task<V> buildState() = 0;

  std::shared_ptr<StateElement<AsyncValue<V>>> attachedElement() const {
    return isAttached() ? std::static_pointer_cast<StateElement<AsyncValue<V>>>(element_.lock())
                        : nullptr;
  }

  std::optional<AsyncValue<V>> last_;
};

template <class V> class AsyncNotifier : public AsyncNotifierCore<V> {
protected:
  virtual QCoro::Task<V> build() = 0;

private:
  QCoro::Task<V> buildState() final { return build(); }
};

template <class V, class Arg> class FamilyAsyncNotifier : public AsyncNotifierCore<V> {
public:
  const Arg &arg() const { return *arg_; }

protected:
  virtual QCoro::Task<V> build(const Arg &arg) = 0;

private:
  friend struct NotifierAccess;
  QCoro::Task<V> buildState() final { return build(*arg_); }
  std::optional<Arg> arg_;
};

// The settable state of a StateProvider.
template <class T> class StateController final : public NotifierCore<T> {
public:
  explicit StateController(std::function<T(Ref &)> initial) : initial_(std::move(initial)) {}
  void set(T value) { this->setState(std::move(value)); }
  template <class F> void update(F &&change) { this->setState(change(this->state())); }

private:
  T buildState() override { return initial_(this->ref()); }
  std::function<T(Ref &)> initial_;
};

// The notifier behind a plain Provider.
template <class T> class ValueNotifier final : public NotifierCore<T> {
public:
  explicit ValueNotifier(std::function<T(Ref &)> build) : build_(std::move(build)) {}

private:
  T buildState() override { return build_(this->ref()); }
  std::function<T(Ref &)> build_;
};

// The notifier behind a FutureProvider.
template <class T> class FutureNotifier final : public AsyncNotifierCore<T> {
public:
  explicit FutureNotifier(std::function<QCoro::Task<T>(Ref &)> build) : build_(std::move(build)) {}

private:
  QCoro::Task<T> buildState() override { return build_(this->ref()); }
  std::function<QCoro::Task<T>(Ref &)> build_;
};

struct NotifierAccess {
  static void attach(NotifierBase &notifier, Ref ref, std::weak_ptr<ElementBase> element,
                     quint64 generation) {
    notifier.ref_ = std::move(ref);
    notifier.element_ = std::move(element);
    notifier.generation_ = generation;
  }
  template <class S> static void detach(NotifierCore<S> &notifier, const std::optional<S> &last) {
    notifier.last_ = last;
    notifier.element_.reset();
  }
  template <class V>
  static void detach(AsyncNotifierCore<V> &notifier, const std::optional<AsyncValue<V>> &last) {
    notifier.last_ = last;
    notifier.element_.reset();
  }
  template <class S> static S build(NotifierCore<S> &notifier) { return notifier.buildState(); }
  template <class V> static QCoro::Task<V> build(AsyncNotifierCore<V> &notifier) {
    return notifier.buildState();
  }
  template <class S, class Arg>
  static void setArg(FamilyNotifier<S, Arg> &notifier, const Arg &arg) {
    notifier.arg_.emplace(arg);
  }
  template <class V, class Arg>
  static void setArg(FamilyAsyncNotifier<V, Arg> &notifier, const Arg &arg) {
    notifier.arg_.emplace(arg);
  }
};
