#pragma once

#include "core/state/notifier.h"
#include "core/state/one_shot.h"

#include <functional>
#include <memory>
#include <vector>

// The element of a provider whose state a synchronous notifier builds (plain, state and
// notifier providers). A build that throws keeps the failure; reading the state rethrows it.
template <class N> class NotifierElement final : public StateElement<typename N::State> {
public:
  using Notifier = N;
  using Base = StateElement<typename N::State>;
  using MakeNotifier = std::function<std::shared_ptr<N>()>;

  NotifierElement(ContainerCore &core, ProviderKey key, Retention retention, MakeNotifier make)
      : Base(core, std::move(key), retention), make_(std::move(make)) {}

  N &notifier() { return *sharedNotifier(); }
  // The current notifier, owned by the caller too: see callNotifier.
  std::shared_ptr<N> sharedNotifier() {
    this->ensureFresh();
    if (!notifier_) {
      throw std::logic_error("the notifier could not be made");
    }
    return notifier_;
  }

protected:
  void performBuild(typename Base::BuildReason) override {
    detach();
    try {
      notifier_ = make_();
      NotifierAccess::attach(
          *notifier_, Ref(this->core_.weak_from_this(), this->weak_from_this(), this->generation()),
          this->weak_from_this(), this->generation());
      this->changedDuringBuild_ |= this->store(NotifierAccess::build(*notifier_));
    } catch (...) {
      this->storeError(std::current_exception());
      this->changedDuringBuild_ = true;
    }
  }
  void releaseState() override { detach(); }

private:
  void detach() {
    if (notifier_) {
      NotifierAccess::detach(*notifier_, this->state_);
    }
  }

  MakeNotifier make_;
  std::shared_ptr<N> notifier_;
};

// The element of a future or async notifier provider. Each build starts the notifier's
// coroutine; its answer is applied only while that build is still the current one, so an
// answer that arrives after an invalidation, a rebuild or a release is dropped.
template <class N>
class AsyncNotifierElement final : public StateElement<AsyncValue<typename N::Value>>,
                                   public AsyncElementHooks {
public:
  using Notifier = N;
  using Value = typename N::Value;
  using Async = AsyncValue<Value>;
  using Base = StateElement<Async>;
  using MakeNotifier = std::function<std::shared_ptr<N>()>;

  AsyncNotifierElement(ContainerCore &core, ProviderKey key, Retention retention, MakeNotifier make)
      : Base(core, std::move(key), retention), make_(std::move(make)) {}

  N &notifier() { return *sharedNotifier(); }
  // The current notifier, owned by the caller too: see callNotifier.
  std::shared_ptr<N> sharedNotifier() {
    this->ensureFresh();
    if (!notifier_) {
      throw std::logic_error("the notifier could not be made");
    }
    return notifier_;
  }

  // Completed with true when the state next settles (data or error), false when the provider
  // is released first.
  std::shared_ptr<OneShot<bool>> nextSettle() {
    auto shot = std::make_shared<OneShot<bool>>();
    if (this->isDisposed()) {
      shot->complete(false);
    } else {
      waiters_.push_back(shot);
    }
    return shot;
  }

  void supersedePendingBuild() override { pendingBuild_ = 0; }

protected:
  void performBuild(typename Base::BuildReason reason) override {
    const std::optional<Async> previous = this->state_;
    detach();
    // After an invalidation the old data stays visible while the new one loads; after a
    // change of what it watches the old data belongs to other inputs and is not shown.
    Async next = Async::loading();
    if (reason == Base::BuildReason::invalidated && previous) {
      next = next.withPrevious(*previous);
    }
    this->changedDuringBuild_ |= this->store(std::move(next));
    try {
      notifier_ = make_();
      NotifierAccess::attach(
          *notifier_, Ref(this->core_.weak_from_this(), this->weak_from_this(), this->generation()),
          this->weak_from_this(), this->generation());
    } catch (...) {
      notifier_.reset();
      this->changedDuringBuild_ |= this->store(Async::failure(std::current_exception()));
      return;
    }
    pendingBuild_ = this->generation();
    drive(this->weak_from_this(), this->generation(), notifier_);
  }

  void stored(const Async &value) override {
    if (!value.isLoading()) {
      wake(true);
    }
  }

  void releaseState() override {
    detach();
    wake(false);
  }

private:
  static QCoro::Task<> drive(std::weak_ptr<ElementBase> weak, quint64 generation,
                             std::shared_ptr<N> notifier) {
    std::optional<Value> value;
    std::exception_ptr error;
    try {
      value.emplace(co_await NotifierAccess::build(*notifier));
    } catch (...) {
      error = std::current_exception();
    }
    auto base = weak.lock();
    if (!base || base->isDisposed() || base->generation() != generation) {
      co_return;
    }
    auto &self = static_cast<AsyncNotifierElement &>(*base);
    if (self.pendingBuild_ != generation) {
      co_return;
    }
    self.pendingBuild_ = 0;
    Async next = value ? Async::data(std::move(*value))
                       : Async::failure(error).withPrevious(self.state_.value_or(Async::loading()));
    if (self.isBuilding()) {
      // Answered without suspending: this is still the build itself.
      self.changedDuringBuild_ |= self.store(std::move(next));
    } else {
      self.setState(std::move(next));
    }
  }

  void detach() {
    if (notifier_) {
      NotifierAccess::detach(*notifier_, this->state_);
    }
  }

  void wake(bool settled) {
    auto waiters = std::exchange(waiters_, {});
    for (auto &waiter : waiters) {
      waiter->complete(settled);
    }
  }

  MakeNotifier make_;
  std::shared_ptr<N> notifier_;
  std::vector<std::shared_ptr<OneShot<bool>>> waiters_;
  quint64 pendingBuild_ = 0;
};
