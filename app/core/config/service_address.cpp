/*
 * Keeps the process-wide service address and the one read of its stored override. The read races a
 * timer: whichever settles it first fixes the address, and the other finds it known. Coroutines
 * that need the address park their handles in the shared read until then. The state is plain
 * statics without a lock, so the calls belong on one thread, with a running event loop.
 */
#include "core/config/service_address.h"

#include "app_config.h"
#include "core/storage/secure_store.h"

#include <QDebug>
#include <QObject>
#include <QTimer>

#include <coroutine>
#include <optional>
#include <vector>

namespace {

// One read of the override under way, with those who wait for its outcome.
struct PendingRead {
  QString fallback;
  // Set once and not cleared; a new load makes a new PendingRead instead.
  bool known = false;
  bool unread = false;
  std::vector<std::coroutine_handle<>> waiters;
  // The limit's timer ends with the read.
  QObject context;
};

std::optional<QString> &resolvedAddress() {
  static std::optional<QString> address;
  return address;
}

std::shared_ptr<PendingRead> &pendingRead() {
  static std::shared_ptr<PendingRead> pending;
  return pending;
}

void settle(const std::shared_ptr<PendingRead> &pending, QString address, bool unread = false) {
  if (pending->known) {
    return;
  }
  pending->known = true;
  pending->unread = unread;
  resolvedAddress() = std::move(address);
  // The waiters go on from the event loop, not inside whoever settled the read.
  for (const std::coroutine_handle<> waiter : std::exchange(pending->waiters, {})) {
    QTimer::singleShot(0, [waiter] { waiter.resume(); });
  }
}

// The coroutine holds the read by value, so the read outlives a reset that drops it from
// pendingRead() while storage is still answering.
QCoro::Task<> readOverride(std::shared_ptr<PendingRead> pending,
                           std::shared_ptr<SecureStorage> storage) {
  std::optional<QString> stored;
  bool failed = false;
  try {
    SecureStore store(std::move(storage));
    stored = co_await store.readApiBaseUrl();
  } catch (...) {
    failed = true;
  }
  // A failed read leaves `stored` empty and so settles on the fallback, marked unread. Once the
  // timer or a reset has settled the read, a late value is only logged, and only when it differs
  // from the address in use.
  if (!pending->known) {
    settle(pending, stored.value_or(pending->fallback), failed);
  } else if (stored && *stored != ServiceAddress::resolved()) {
    qDebug().noquote()
        << "[Startup] la dirección guardada del servicio llegó tarde; rige desde el próximo inicio";
  }
}

struct KnownAwaiter {
  std::shared_ptr<PendingRead> pending;
  bool await_ready() const noexcept { return pending->known; }
  void await_suspend(std::coroutine_handle<> waiter) { pending->waiters.push_back(waiter); }
  void await_resume() const noexcept {}
};

} // namespace

QString ServiceAddress::builtInDefault() {
  return QString::fromUtf8(appConfig::defaultApiBaseUrl);
}

QString ServiceAddress::resolved() {
  if (resolvedAddress()) {
    return *resolvedAddress();
  }
  const auto &pending = pendingRead();
  return pending ? pending->fallback : builtInDefault();
}

QCoro::Task<QString> ServiceAddress::load(SecureStore &store, QString fallback) {
  std::optional<QString> stored;
  try {
    stored = co_await store.readApiBaseUrl();
  } catch (...) {
    stored.reset();
  }
  QString address = stored.value_or(std::move(fallback));
  resolvedAddress() = address;
  co_return address;
}

void ServiceAddress::beginLoading(std::shared_ptr<SecureStorage> storage, QString fallback,
                                  std::chrono::milliseconds limit) {
  // Settles any earlier read first, so that its waiters are not left suspended.
  reset();
  auto pending = std::make_shared<PendingRead>();
  pending->fallback = std::move(fallback);
  pendingRead() = pending;
  // The timer's context lives inside the read. A strong pointer here would keep a finished read,
  // and its timer, alive until the limit passes.
  const std::weak_ptr<PendingRead> weak = pending;
  QTimer::singleShot(limit, &pending->context, [weak, limit] {
    const auto current = weak.lock();
    if (!current || current->known) {
      return;
    }
    qDebug().noquote() << QStringLiteral("[Startup] el almacén seguro no dio la dirección del "
                                         "servicio en %1 ms: uso la dirección por defecto %2")
                              .arg(limit.count())
                              .arg(current->fallback);
    settle(current, current->fallback, true);
  });
  // A QCoro task starts at once and runs on after its handle is dropped, so storage that answers
  // immediately may settle the read before this returns.
  readOverride(pending, std::move(storage));
}

bool ServiceAddress::isKnown() {
  const auto &pending = pendingRead();
  return !pending || pending->known;
}

QCoro::Task<QString> ServiceAddress::known() {
  if (const auto pending = pendingRead(); pending && !pending->known) {
    // Named, not a temporary of the co_await: GCC 12 destroys those twice.
    KnownAwaiter waiting{pending};
    co_await waiting;
  }
  // Looked up after the wait, so an address set between settling and resuming counts.
  co_return resolved();
}

bool ServiceAddress::overrideUnread() {
  const auto &pending = pendingRead();
  return pending && pending->known && pending->unread;
}

void ServiceAddress::setResolved(QString address) {
  resolvedAddress() = std::move(address);
}

void ServiceAddress::reset() {
  // Whoever still waits on a read that is dropped goes on with what it would have found.
  if (const auto pending = std::exchange(pendingRead(), nullptr)) {
    settle(pending, pending->fallback);
  }
  // Must follow settle(), which writes the fallback into the address being cleared here.
  resolvedAddress().reset();
}
