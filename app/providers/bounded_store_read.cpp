#include "providers/bounded_store_read.h"

#include "core/ui/single_shot_timer.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace {

// Whichever comes first, the answer or the limit, settles the outcome and wakes the waiter.
struct Race {
  bool settled = false;
  std::optional<QString> value;
  std::exception_ptr failure;
  std::coroutine_handle<> waiter;
  SingleShotTimer limit;

  void settle() {
    settled = true;
    limit.cancel();
    if (const auto resuming = std::exchange(waiter, nullptr)) {
      resuming.resume();
    }
  }
};

struct Settled {
  std::shared_ptr<Race> race;
  bool await_ready() const noexcept { return race->settled; }
  void await_suspend(std::coroutine_handle<> waiter) { race->waiter = waiter; }
  void await_resume() const noexcept {}
};

// Started with nothing awaiting it: it holds the race until the store answers, if ever.
QCoro::Task<> answer(std::shared_ptr<Race> race, QCoro::Task<std::optional<QString>> read) {
  std::optional<QString> value;
  std::exception_ptr failure;
  try {
    value = co_await std::move(read);
  } catch (...) {
    failure = std::current_exception();
  }
  if (race->settled) {
    co_return;
  }
  race->value = std::move(value);
  race->failure = failure;
  race->settle();
}

} // namespace

QCoro::Task<std::optional<QString>> readWithin(QCoro::Task<std::optional<QString>> read,
                                               std::chrono::milliseconds limit) {
  auto race = std::make_shared<Race>();
  const std::weak_ptr<Race> weak = race;
  race->limit.start(int(limit.count()), [weak] {
    const auto current = weak.lock();
    if (!current || current->settled) {
      return;
    }
    current->failure =
        std::make_exception_ptr(SecureStorageTimeout("the secure store gave no answer in time"));
    current->settle();
  });
  answer(race, std::move(read));
  // Named, not a temporary of the co_await: GCC 12 destroys those twice.
  Settled settled{race};
  co_await settled;
  if (race->failure) {
    std::rethrow_exception(race->failure);
  }
  co_return std::move(race->value);
}
