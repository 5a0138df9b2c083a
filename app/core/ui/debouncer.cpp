/*
 * Restarts one single-shot timer on each call, so only the latest action survives to run.
 */
#include "core/ui/debouncer.h"

Debouncer::Debouncer(int intervalMs, QObject *parent) : QObject(parent) {
  timer_.setSingleShot(true);
  timer_.setInterval(intervalMs);
  connect(&timer_, &QTimer::timeout, this, &Debouncer::flush);
}

void Debouncer::call(std::function<void()> action) {
  pending_ = std::move(action);
  timer_.start();
}

void Debouncer::flush() {
  timer_.stop();
  // Emptied before running, so an action that uses call() keeps its new one.
  if (auto action = std::exchange(pending_, nullptr)) {
    action();
  }
}

void Debouncer::cancel() {
  timer_.stop();
  pending_ = nullptr;
}
