/*
 * Runs a stored action once after a delay, timed by a QTimer or by a fake clock that is advanced
 * by hand. A timer picks its clock at construction from currentFake, and both clocks end in
 * fire().
 */
#include "core/ui/single_shot_timer.h"

#include <algorithm>
#include <utility>

namespace {
FakeTimers *currentFake = nullptr;
} // namespace

SingleShotTimer::SingleShotTimer(QObject *parent) : QObject(parent), fake_(currentFake) {
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &SingleShotTimer::fire);
  if (fake_) {
    fake_->timers_.append(this);
  }
}

SingleShotTimer::~SingleShotTimer() {
  if (fake_) {
    fake_->timers_.removeAll(this);
  }
}

void SingleShotTimer::start(int intervalMs, std::function<void()> action) {
  action_ = std::move(action);
  pending_ = true;
  if (fake_) {
    dueAtMs_ = fake_->nowMs_ + intervalMs;
  } else {
    timer_.start(intervalMs);
  }
}

void SingleShotTimer::cancel() {
  timer_.stop();
  pending_ = false;
  action_ = nullptr;
}

void SingleShotTimer::fire() {
  if (!pending_) {
    return;
  }
  pending_ = false;
  // The action is moved out before it runs, so it may call start() or cancel() without destroying
  // the closure being executed.
  if (auto action = std::exchange(action_, nullptr)) {
    action();
  }
}

FakeTimers::FakeTimers() {
  currentFake = this;
}

FakeTimers::~FakeTimers() {
  for (SingleShotTimer *timer : std::as_const(timers_)) {
    timer->fake_ = nullptr;
  }
  if (currentFake == this) {
    currentFake = nullptr;
  }
}

void FakeTimers::advance(int ms) {
  const qint64 until = nowMs_ + ms;
  for (;;) {
    // An action may start, cancel or destroy timers, so the next due one is looked up afresh.
    SingleShotTimer *next = nullptr;
    for (SingleShotTimer *timer : std::as_const(timers_)) {
      // The strict comparison lets the timer registered first win a tie. With the clock at 0,
      // advance(100) runs an action due at 30; if that starts a 50 ms timer, it falls due at 80
      // and runs in the same call.
      if (timer->pending_ && timer->dueAtMs_ <= until &&
          (!next || timer->dueAtMs_ < next->dueAtMs_)) {
        next = timer;
      }
    }
    if (!next) {
      break;
    }
    nowMs_ = std::max(nowMs_, next->dueAtMs_);
    next->fire();
  }
  nowMs_ = until;
}

int FakeTimers::pendingCount() const {
  return int(std::count_if(timers_.cbegin(), timers_.cend(),
                           [](const SingleShotTimer *timer) { return timer->pending_; }));
}
