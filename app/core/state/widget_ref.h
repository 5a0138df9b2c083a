#pragma once

#include "core/state/provider_container.h"

#include <QObject>

#include <functional>
#include <unordered_map>
#include <vector>

// A widget's hold on the container. `watch` returns a provider's state and calls `onChange`
// (a screen's scheduleRender) whenever it changes. Watching the same provider again (the same
// family key, even built anew on every render) reuses the subscription, so nothing refetches.
// Between beginPass() and endPass() (one render) the watches not renewed are dropped; all end
// when the widget is destroyed, which lets auto-released providers go.
class WidgetRef : public QObject {
  Q_OBJECT
public:
  // Uses the current container.
  WidgetRef(QObject *owner, std::function<void()> onChange);
  WidgetRef(QObject *owner, ProviderContainer &container, std::function<void()> onChange);

  template <class P> typename P::State watch(const P &provider) {
    auto core = lockCore();
    auto it = watched_.find(provider.key());
    if (it == watched_.end()) {
      auto subscription = ProviderContainer::listenTo(
          *core, provider, [this](const auto &) { changed(); }, false);
      it = watched_.emplace(provider.key(), Watch{std::move(subscription), pass_}).first;
    }
    it->second.pass = pass_;
    return core->obtain(provider).state();
  }

  template <class P> typename P::State read(const P &provider) {
    return lockCore()->obtain(provider).state();
  }

  template <NotifierExposing P> auto &notifier(const P &provider) {
    return lockCore()->obtain(provider).notifier();
  }

  // Calls a coroutine method of the provider's notifier, keeping the notifier alive until the
  // method ends (see callNotifier).
  template <NotifierExposing P, class Method, class... Args>
  auto call(const P &provider, Method method, Args &&...args) {
    return callNotifier(lockCore()->obtain(provider).sharedNotifier(), method,
                        std::forward<Args>(args)...);
  }

  template <class P> void invalidate(const P &provider) {
    invalidateProvider(*lockCore(), provider);
  }

  // Told of every new state for the widget's whole life; call it once (in the constructor).
  template <class P, class F> void listen(const P &provider, F &&callback) {
    listens_.push_back(
        ProviderContainer::listenTo(*lockCore(), provider, std::forward<F>(callback), false));
  }

  // The container this widget reads; it outlives the widget.
  ProviderContainer &container() const { return *container_; }

  template <AsyncProvider P> QCoro::Task<typename P::Element::Value> future(const P &provider) {
    lockCore();
    return container_->future(provider);
  }

  void beginPass();
  // Drops the watches that this pass did not renew.
  void endPass();

private:
  struct Watch {
    ProviderSubscription subscription;
    quint64 pass = 0;
  };

  std::shared_ptr<ContainerCore> lockCore() const;
  void changed();

  ProviderContainer *container_;
  std::weak_ptr<ContainerCore> core_;
  std::function<void()> onChange_;
  std::unordered_map<ProviderKey, Watch, ProviderKeyHash> watched_;
  std::vector<ProviderSubscription> listens_;
  quint64 pass_ = 0;
  bool inPass_ = false;
};
