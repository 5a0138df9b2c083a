#pragma once

#include "core/state/provider_key.h"
#include "core/state/provider_subscription.h"

#include <QObject>

#include <concepts>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class ContainerCore;

enum class Retention {
  keep,        // kept for the life of the container
  autoDispose, // dropped once nothing watches it; watched again, it builds anew
};

// Whether a new state differs from the old one. Values without operator== always count as
// changed, so records that lack it still reach their watchers.
template <class S> bool sameState(const S &a, const S &b) {
  if constexpr (std::equality_comparable<S>) {
    return a == b;
  } else {
    return false;
  }
}

// The live state of one provider in one container: what it watches, who watches it, its
// listeners and its clean-ups. Typed state lives in StateElement<S>.
class ElementBase : public std::enable_shared_from_this<ElementBase> {
public:
  ElementBase(ContainerCore &core, ProviderKey key, Retention retention);
  virtual ~ElementBase();
  ElementBase(const ElementBase &) = delete;
  ElementBase &operator=(const ElementBase &) = delete;

  const ProviderKey &key() const { return key_; }
  Retention retention() const { return retention_; }
  ContainerCore &core() const { return core_; }
  quint64 generation() const { return generation_; }
  bool isDisposed() const { return disposed_; }
  bool isBuilding() const { return building_; }
  bool hasWatchers() const { return !dependents_.empty() || !listeners_.empty(); }

  // Builds when never built or when something it watches changed.
  void ensureFresh();
  void invalidate();
  void addDependency(ElementBase &dependency);
  void keepSubscription(ProviderSubscription subscription);
  void addDisposeCallback(std::function<void()> callback);
  void removeListener(int id);

protected:
  enum class BuildReason { first, invalidated, dependencyChanged };

  struct ListenerBase {
    virtual ~ListenerBase() = default;
    bool active = true;
  };

  // Computes the state; stores it with changedDuringBuild_ set when it differs. Never throws.
  virtual void performBuild(BuildReason reason) = 0;
  // Called once when the element goes away (released, or its container destroyed).
  virtual void releaseState() {}
  // Queues each listener's call with the current state.
  virtual void queueListenerCalls() = 0;

  void markDirty(BuildReason reason);
  void announceChange();
  int addListenerEntry(std::shared_ptr<ListenerBase> listener);

  ContainerCore &core_;
  std::map<int, std::shared_ptr<ListenerBase>> listeners_;
  bool changedDuringBuild_ = false;

private:
  friend class ContainerCore;

  void rebuild(BuildReason reason);
  void tearDownBuild();
  void dispose();

  ProviderKey key_;
  Retention retention_;
  std::vector<ElementBase *> dependencies_;
  std::vector<ElementBase *> dependents_;
  std::vector<ProviderSubscription> subscriptions_;
  std::vector<std::function<void()>> disposeCallbacks_;
  int nextListenerId_ = 1;
  quint64 generation_ = 0;
  BuildReason pendingReason_ = BuildReason::first;
  bool built_ = false;
  bool dirty_ = false;
  bool building_ = false;
  bool disposed_ = false;
};

// Owns every element of one container and runs the queue of rebuilds and deferred calls:
// whatever a change causes (rebuilds of watchers, listener calls, state changes asked for in
// the middle of a build) happens in order once the change itself is done.
class ContainerCore : public std::enable_shared_from_this<ContainerCore> {
public:
  using OverrideMap = std::unordered_map<const void *, std::shared_ptr<const void>>;

  explicit ContainerCore(OverrideMap overrides);
  ~ContainerCore();

  // The element of a provider, created (not built) when missing.
  template <class P> typename P::Element &obtain(const P &provider) {
    using Element = typename P::Element;
    const ProviderKey &key = provider.key();
    auto it = elements_.find(key);
    if (it == elements_.end()) {
      std::shared_ptr<Element> element;
      const auto found = overrides_.find(key.definition);
      if (found != overrides_.end()) {
        const auto &factory = *static_cast<const typename P::Factory *>(found->second.get());
        element = factory(*this, key, provider.retention());
      } else {
        element = provider.createElement(*this);
      }
      it = elements_.emplace(key, element).first;
      scheduleDisposeCheck(*element);
    }
    return static_cast<Element &>(*it->second);
  }

  ElementBase *find(const ProviderKey &key) const;
  void invalidateFamily(const void *definition);

  bool isBuilding() const { return buildDepth_ > 0; }
  bool isDestroying() const { return destroying_; }
  void defer(std::function<void()> action);
  void queueRebuild(ElementBase &element);
  void scheduleDisposeCheck(ElementBase &element);
  // Runs queued rebuilds and calls unless a build or an outer drain is under way.
  void drain();

private:
  friend class ElementBase;

  void runDisposeChecks();

  OverrideMap overrides_;
  std::unordered_map<ProviderKey, std::shared_ptr<ElementBase>, ProviderKeyHash> elements_;
  std::deque<std::weak_ptr<ElementBase>> rebuilds_;
  std::deque<std::function<void()>> deferred_;
  std::vector<std::weak_ptr<ElementBase>> disposeCandidates_;
  QObject scheduler_;
  int buildDepth_ = 0;
  bool draining_ = false;
  bool disposeCheckScheduled_ = false;
  bool destroying_ = false;
};

// An element whose state is an S.
template <class S> class StateElement : public ElementBase {
public:
  using State = S;
  using ElementBase::ElementBase;

  const S &state() {
    ensureFresh();
    if (buildError_) {
      std::rethrow_exception(buildError_);
    }
    return *state_;
  }
  const std::optional<S> &storedState() const { return state_; }

  // A new state from outside the build (a notifier's method, an answer that arrived). Asked
  // for while any provider is building, it is applied right after that build, unless this
  // provider was rebuilt in between.
  void setState(S value) {
    if (isDisposed()) {
      return;
    }
    if (core_.isBuilding()) {
      core_.defer(
          [weak = weak_from_this(), generation = generation(), value = std::move(value)]() mutable {
            auto self = weak.lock();
            if (self && self->generation() == generation) {
              static_cast<StateElement &>(*self).setState(std::move(value));
            }
          });
      return;
    }
    if (store(std::move(value))) {
      announceChange();
    }
    core_.drain();
  }

  int addListener(std::function<void(const S &)> callback) {
    auto listener = std::make_shared<Listener>();
    listener->callback = std::move(callback);
    return addListenerEntry(std::move(listener));
  }

protected:
  struct Listener : ListenerBase {
    std::function<void(const S &)> callback;
  };

  // Stores the state; true when it differs from the previous one.
  bool store(S value) {
    buildError_ = nullptr;
    const bool changed = !state_ || !sameState(*state_, value);
    if (changed) {
      state_.emplace(std::move(value));
    }
    stored(*state_);
    return changed;
  }
  void storeError(std::exception_ptr error) {
    buildError_ = error;
    state_.reset();
  }
  virtual void stored(const S &) {}

  void queueListenerCalls() override {
    if (!state_) {
      return;
    }
    for (const auto &[id, entry] : listeners_) {
      auto listener = std::static_pointer_cast<Listener>(entry);
      core_.defer([listener, value = *state_] {
        if (listener->active) {
          listener->callback(value);
        }
      });
    }
  }

  std::optional<S> state_;
  std::exception_ptr buildError_;
};
