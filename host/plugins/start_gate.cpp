/*
 * Opens once, on request, when the event loop runs idle or when the single-shot timer ends, and so
 * resumes the coroutines waiting in passed().
 */
#include "plugins/start_gate.h"

#include <QAbstractEventDispatcher>
#include <QCoroSignal>
#include <QThread>

StartGate::StartGate(std::chrono::milliseconds latest) {
  latest_.setSingleShot(true);
  connect(&latest_, &QTimer::timeout, this, &StartGate::open);
  latest_.start(latest);
}

void StartGate::open() {
  if (open_) {
    return;
  }
  // Set before the signal goes out, so a coroutine resumed by it already finds the gate open.
  open_ = true;
  latest_.stop();
  emit opened();
}

void StartGate::openWhenIdle() {
  auto *dispatcher = QAbstractEventDispatcher::instance(thread());
  if (!dispatcher) {
    open();
    return;
  }
  // Opened from the loop rather than inside the dispatcher's signal.
  connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &StartGate::open,
          static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}

QCoro::Task<> StartGate::passed() {
  if (!open_) {
    co_await qCoro(this, &StartGate::opened);
  }
}
