/*
 * Hands the turn from one waiting coroutine to the next, oldest first.
 */
#include "core/http/failure_queue.h"

#include <QMetaObject>

bool FailureQueue::EnterAwaiter::await_ready() noexcept {
  if (queue.busy_) {
    return false;
  }
  queue.busy_ = true;
  return true;
}

void FailureQueue::leave() {
  if (waiting_.empty()) {
    busy_ = false;
    return;
  }
  // busy_ stays true during the handover, so a newcomer cannot slip in before the queued waiter
  // resumes.
  const std::coroutine_handle<> next = waiting_.front();
  waiting_.pop_front();
  QMetaObject::invokeMethod(
      &context_, [next] { next.resume(); }, Qt::QueuedConnection);
}
