#pragma once

#include "core/state/providers.h"

#include <QCoro/QCoroTask>

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <vector>

// Throws a provider's state away in `core`; watched providers build again at once, others when
// next read.
template <class P> void invalidateProvider(ContainerCore &core, const P &provider) {
  if constexpr (ProviderFamilyDescription<P>) {
    core.invalidateFamily(provider.definition());
  } else if (auto *element = core.find(provider.key())) {
    element->invalidate();
  }
}

// Owns the state of every provider. The process has one, made current at start; a test makes
// its own (with overrides) and a ProviderScope to make it current while it runs. Widgets reach
// the current container through their WidgetRef; nothing passes it through constructors.
class ProviderContainer {
public:
  explicit ProviderContainer(std::vector<ProviderOverride> overrides = {});
  ~ProviderContainer();
  ProviderContainer(const ProviderContainer &) = delete;
  ProviderContainer &operator=(const ProviderContainer &) = delete;

  // The current container; throws std::logic_error when none is current.
  static ProviderContainer &current();
  static bool hasCurrent();

  template <class P> typename P::State read(const P &provider) {
    return core_->obtain(provider).state();
  }

  template <NotifierExposing P> auto &notifier(const P &provider) {
    return core_->obtain(provider).notifier();
  }

  // Calls a coroutine method of the provider's notifier, keeping the notifier alive until the
  // method ends (see callNotifier).
  template <NotifierExposing P, class Method, class... Args>
  auto call(const P &provider, Method method, Args &&...args) {
    return callNotifier(core_->obtain(provider).sharedNotifier(), method,
                        std::forward<Args>(args)...);
  }

  // Calls back with each new state, without building anything anew; keeps the provider
  // watched while the subscription lives.
  template <class P, class F>
  [[nodiscard]] ProviderSubscription listen(const P &provider, F &&callback,
                                            bool fireImmediately = false) {
    return listenTo(*core_, provider, std::forward<F>(callback), fireImmediately);
  }

  // Throws the state away; watched providers build again at once, others when next read.
  template <class P> void invalidate(const P &provider) { invalidateProvider(*core_, provider); }

  // Whether the provider has a state in this container (an auto-released one goes away).
  template <class P> bool exists(const P &provider) const {
    return core_->find(provider.key()) != nullptr;
  }

  // The value of an asynchronous provider once it is not loading: at once when it holds data,
  // else its next data (after an invalidation, the refetched one). Rethrows its error.
  template <AsyncProvider P> QCoro::Task<typename P::Element::Value> future(const P &provider) {
    return awaitSettled(core_, provider);
  }

  template <class P, class F>
  static ProviderSubscription listenTo(ContainerCore &core, const P &provider, F &&callback,
                                       bool fireImmediately) {
    auto &element = core.obtain(provider);
    element.ensureFresh();
    const int id = element.addListener(callback);
    ProviderSubscription subscription(element.weak_from_this(), id);
    if (fireImmediately && element.storedState()) {
      callback(*element.storedState());
    }
    return subscription;
  }

  std::weak_ptr<ContainerCore> core() const { return core_; }

private:
  friend class WeakContainer;

  template <class P>
  static QCoro::Task<typename P::Element::Value> awaitSettled(std::weak_ptr<ContainerCore> weak,
                                                              P provider) {
    auto core = weak.lock();
    // Holding a listener keeps an auto-released provider alive while it is awaited.
    auto subscription = listenTo(
        *core, provider, [](const auto &) {}, false);
    while (true) {
      auto &element = core->obtain(provider);
      const auto state = element.state();
      if (!state.isLoading()) {
        co_return state.requireValue();
      }
      auto settle = element.nextSettle();
      core.reset();
      const bool settled = co_await OneShot<bool>::wait(settle);
      core = weak.lock();
      if (!core || !settled) {
        throw std::runtime_error("the provider was released before it settled");
      }
    }
  }

  std::shared_ptr<ContainerCore> core_;
};

// Makes a container current for its lifetime, restoring the previous one after.
class ProviderScope {
public:
  explicit ProviderScope(ProviderContainer &container);
  ~ProviderScope();
  ProviderScope(const ProviderScope &) = delete;
  ProviderScope &operator=(const ProviderScope &) = delete;

private:
  ProviderContainer *previous_;
};
