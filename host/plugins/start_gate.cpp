#include "plugins/start_gate.h"

#include <QCoroSignal>

StartGate::StartGate(std::chrono::milliseconds latest) {
  latest_.setSingleShot(true);
  connect(&latest_, &QTimer::timeout, this, &StartGate::open);
  latest_.start(latest);
}

void StartGate::open() {
  if (open_) {
    return;
  }
  open_ = true;
  latest_.stop();
  emit opened();
}

QCoro::Task<> StartGate::passed() {
  if (!open_) {
    co_await qCoro(this, &StartGate::opened);
  }
}
