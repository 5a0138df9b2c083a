/*
 * Keeps a graph of provider elements up to date. A change marks the direct dependents dirty and
 * queues them; drain() then rebuilds those still watched and runs the deferred listener calls.
 * Each rebuild first drops the links of the previous build, so the graph holds only what the
 * latest build read. Elements point at each other with raw pointers while the core's map owns
 * them, so an element has to be unlinked through dispose() before it leaves the map.
 */
#include "core/state/element.h"

#include <QDebug>
#include <QMetaObject>

#include <algorithm>
#include <stdexcept>

namespace {

// Removes the first match only, which is enough because addDependency() never records a pair
// twice.
void eraseOne(std::vector<ElementBase *> &list, ElementBase *item) {
  const auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) {
    list.erase(it);
  }
}

} // namespace

ElementBase::ElementBase(ContainerCore &core, ProviderKey key, Retention retention)
    : core_(core), key_(std::move(key)), retention_(retention) {
}

ElementBase::~ElementBase() = default;

void ElementBase::ensureFresh() {
  if (disposed_) {
    return;
  }
  // Reached when a build reads itself through a chain, such as A reading B while B reads A.
  if (building_) {
    throw std::logic_error("a provider depends on itself");
  }
  if (!built_) {
    rebuild(BuildReason::first);
  } else if (dirty_) {
    rebuild(pendingReason_);
  }
}

void ElementBase::invalidate() {
  if (!built_ || disposed_) {
    return;
  }
  // Only marks and queues; without watchers the element stays dirty until ensureFresh() is next
  // called.
  markDirty(BuildReason::invalidated);
  core_.drain();
}

void ElementBase::markDirty(BuildReason reason) {
  // A provider that is building reads fresh values anyway; one never built has nothing stale.
  if (disposed_ || building_ || !built_) {
    return;
  }
  if (dirty_) {
    // A changed input outweighs a refresh: the old data no longer belongs to the inputs.
    if (reason == BuildReason::dependencyChanged) {
      pendingReason_ = reason;
    }
    return;
  }
  dirty_ = true;
  pendingReason_ = reason;
  // Watched ones build again at once; the others when next read.
  core_.queueRebuild(*this);
}

// Marks one level only. With A read by B and B read by C, C is marked when B's rebuild reports a
// change; if B comes out equal, C is left alone.
void ElementBase::announceChange() {
  const auto dependents = dependents_;
  for (ElementBase *dependent : dependents) {
    dependent->markDirty(BuildReason::dependencyChanged);
  }
  queueListenerCalls();
}

void ElementBase::addDependency(ElementBase &dependency) {
  if (std::find(dependencies_.begin(), dependencies_.end(), &dependency) != dependencies_.end()) {
    return;
  }
  dependencies_.push_back(&dependency);
  dependency.dependents_.push_back(this);
}

void ElementBase::keepSubscription(ProviderSubscription subscription) {
  subscriptions_.push_back(std::move(subscription));
}

void ElementBase::addDisposeCallback(std::function<void()> callback) {
  disposeCallbacks_.push_back(std::move(callback));
}

int ElementBase::addListenerEntry(std::shared_ptr<ListenerBase> listener) {
  const int id = nextListenerId_++;
  // Ids rise and the map is ordered by them, so listeners are called in the order they were added.
  listeners_.emplace(id, std::move(listener));
  return id;
}

void ElementBase::removeListener(int id) {
  const auto it = listeners_.find(id);
  if (it == listeners_.end()) {
    return;
  }
  // A call already deferred shares this entry and checks the flag, so it is skipped after removal.
  it->second->active = false;
  listeners_.erase(it);
  if (!hasWatchers()) {
    core_.scheduleDisposeCheck(*this);
  }
}

void ElementBase::rebuild(BuildReason reason) {
  tearDownBuild();
  // State changes deferred under the old number no longer match and are dropped.
  ++generation_;
  dirty_ = false;
  building_ = true;
  // Counts nested builds: if A's build builds B, the depth is 2, B's closing drain() returns at
  // depth 1, and A's does the work at 0. performBuild() must not throw, or the count would stay
  // raised.
  ++core_.buildDepth_;
  performBuild(reason);
  --core_.buildDepth_;
  building_ = false;
  built_ = true;
  if (std::exchange(changedDuringBuild_, false)) {
    announceChange();
  }
  core_.drain();
}

void ElementBase::tearDownBuild() {
  const auto dependencies = std::exchange(dependencies_, {});
  for (ElementBase *dependency : dependencies) {
    eraseOne(dependency->dependents_, this);
    // Only a candidate for now: if the coming build reads it again, the later check finds a
    // watcher and keeps it.
    if (!dependency->hasWatchers()) {
      core_.scheduleDisposeCheck(*dependency);
    }
  }
  // Ends the listens of the previous build; their providers may then be released.
  auto subscriptions = std::exchange(subscriptions_, {});
  subscriptions.clear();
  // Moved out first, so a callback that registers another does not alter the list being walked.
  const auto callbacks = std::exchange(disposeCallbacks_, {});
  for (const auto &callback : callbacks) {
    try {
      callback();
    } catch (...) {
      qWarning() << "[State] a provider's clean-up threw";
    }
  }
}

void ElementBase::dispose() {
  if (disposed_) {
    return;
  }
  // Set before the clean-ups run, so that a read or invalidation they cause returns early instead
  // of rebuilding.
  disposed_ = true;
  tearDownBuild();
  for (auto &[id, listener] : listeners_) {
    listener->active = false;
  }
  listeners_.clear();
  releaseState();
}

ContainerCore::ContainerCore(OverrideMap overrides) : overrides_(std::move(overrides)) {
}

ContainerCore::~ContainerCore() {
  destroying_ = true;
  // Keep every element alive until all have run their clean-ups, so that none of them sees
  // another half gone.
  std::vector<std::shared_ptr<ElementBase>> all;
  all.reserve(elements_.size());
  for (auto &[key, element] : elements_) {
    all.push_back(element);
  }
  for (auto &element : all) {
    element->dispose();
  }
  for (auto &element : all) {
    element->dependents_.clear();
    element->dependencies_.clear();
  }
  elements_.clear();
}

ElementBase *ContainerCore::find(const ProviderKey &key) const {
  const auto it = elements_.find(key);
  return it == elements_.end() ? nullptr : it->second.get();
}

void ContainerCore::invalidateFamily(const void *definition) {
  // Collected first because invalidating can rebuild, and a build can add elements to the map
  // being walked.
  std::vector<std::shared_ptr<ElementBase>> members;
  for (auto &[key, element] : elements_) {
    if (key.definition == definition) {
      members.push_back(element);
    }
  }
  for (auto &member : members) {
    member->invalidate();
  }
}

void ContainerCore::defer(std::function<void()> action) {
  deferred_.push_back(std::move(action));
}

void ContainerCore::queueRebuild(ElementBase &element) {
  rebuilds_.push_back(element.weak_from_this());
}

void ContainerCore::drain() {
  if (draining_ || buildDepth_ > 0 || destroying_) {
    return;
  }
  draining_ = true;
  while (true) {
    // Rebuilds go before deferred calls, and are looked at again after each call, so a listener
    // runs only once no rebuild is waiting.
    if (!rebuilds_.empty()) {
      auto element = rebuilds_.front().lock();
      rebuilds_.pop_front();
      // Since it was queued, the element may have been rebuilt by a read, released, or left
      // without watchers.
      if (element && element->dirty_ && !element->disposed_ && element->hasWatchers()) {
        element->rebuild(element->pendingReason_);
      }
      continue;
    }
    if (!deferred_.empty()) {
      auto action = std::move(deferred_.front());
      deferred_.pop_front();
      try {
        action();
      } catch (const std::exception &e) {
        qWarning() << "[State] a listener threw:" << e.what();
      } catch (...) {
        qWarning() << "[State] a listener threw";
      }
      continue;
    }
    break;
  }
  draining_ = false;
}

void ContainerCore::scheduleDisposeCheck(ElementBase &element) {
  if (element.retention() != Retention::autoDispose || destroying_) {
    return;
  }
  disposeCandidates_.push_back(element.weak_from_this());
  // One queued call serves every candidate gathered until it runs.
  if (disposeCheckScheduled_) {
    return;
  }
  disposeCheckScheduled_ = true;
  // A widget that re-renders drops and takes its watches within one turn; only a provider
  // still unwatched on the next turn is released.
  QMetaObject::invokeMethod(
      &scheduler_, [this] { runDisposeChecks(); }, Qt::QueuedConnection);
}

void ContainerCore::runDisposeChecks() {
  disposeCheckScheduled_ = false;
  // Releasing an element can leave its own dependencies unwatched, so a chain is released in one
  // pass, round by round.
  while (!disposeCandidates_.empty()) {
    auto candidates = std::exchange(disposeCandidates_, {});
    for (auto &weak : candidates) {
      auto element = weak.lock();
      if (!element || element->disposed_ || element->hasWatchers()) {
        continue;
      }
      element->dispose();
      // The local shared_ptr keeps the element, and the key passed by reference, alive during the
      // erase.
      elements_.erase(element->key());
    }
  }
  drain();
}
