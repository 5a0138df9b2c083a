#pragma once

#include "core/state/element.h"
#include "core/state/notifier_call.h"

#include <functional>
#include <memory>
#include <stdexcept>

// What a provider's build (and a notifier's methods) sees of the container. `watch` subscribes
// the provider being built, `read` takes a value once, `listen` is told of changes without
// rebuilding. Once the build it belongs to is over (its provider rebuilt or released) the Ref
// no longer subscribes anything; reads still answer, and whatever the stale work produces is
// dropped by its provider.
class Ref {
public:
  Ref() = default;
  Ref(std::weak_ptr<ContainerCore> core, std::weak_ptr<ElementBase> owner, quint64 generation)
      : core_(std::move(core)), owner_(std::move(owner)), generation_(generation) {}

  template <class P> typename P::State watch(const P &provider) {
    auto &dependency = lockCore()->obtain(provider);
    typename P::State value = dependency.state();
    if (auto owner = currentOwner()) {
      owner->addDependency(dependency);
    }
    return value;
  }

  template <class P> typename P::State read(const P &provider) {
    return lockCore()->obtain(provider).state();
  }

  template <class P> auto &notifier(const P &provider) {
    return lockCore()->obtain(provider).notifier();
  }

  // Calls a coroutine method of the provider's notifier, keeping the notifier alive until the
  // method ends (see callNotifier).
  template <class P, class Method, class... Args>
  auto call(const P &provider, Method method, Args &&...args) {
    return callNotifier(lockCore()->obtain(provider).sharedNotifier(), method,
                        std::forward<Args>(args)...);
  }

  // The callback gets each new state; the provider being built is not rebuilt by it.
  template <class P, class F> void listen(const P &provider, F &&callback) {
    auto &element = lockCore()->obtain(provider);
    element.ensureFresh();
    auto owner = currentOwner();
    if (!owner) {
      return;
    }
    const int id = element.addListener(std::forward<F>(callback));
    owner->keepSubscription(ProviderSubscription(element.weak_from_this(), id));
  }

  template <class P> void invalidate(const P &provider) {
    lockCore()->obtain(provider).invalidate();
  }

  // Runs when this build is thrown away: on rebuild, or when the provider is released.
  void onDispose(std::function<void()> callback) {
    if (auto owner = currentOwner()) {
      owner->addDisposeCallback(std::move(callback));
    }
  }

  // True while the build this Ref belongs to is the provider's current one.
  bool isCurrent() const { return currentOwner() != nullptr; }

private:
  std::shared_ptr<ContainerCore> lockCore() const {
    auto core = core_.lock();
    if (!core) {
      throw std::logic_error("the provider container is gone");
    }
    return core;
  }
  std::shared_ptr<ElementBase> currentOwner() const {
    auto owner = owner_.lock();
    if (!owner || owner->isDisposed() || owner->generation() != generation_) {
      return nullptr;
    }
    return owner;
  }

  std::weak_ptr<ContainerCore> core_;
  std::weak_ptr<ElementBase> owner_;
  quint64 generation_ = 0;
};
