#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// Runs the last action handed to call() once no call came for the interval (a search field
// waiting for typing to stop). Belongs to the widget that starts it, and dies with it.
class Debouncer : public QObject {
  Q_OBJECT
public:
  Debouncer(int intervalMs, QObject *parent);

  void call(std::function<void()> action);
  // Runs the pending action now.
  void flush();
  void cancel();
  bool isPending() const { return timer_.isActive(); }
  int intervalMs() const { return timer_.interval(); }

private:
  QTimer timer_;
  std::function<void()> pending_;
};
