#pragma once

#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>

class FakeTimers;

// A delay that runs an action once, unless cancelled or started again first (the pause before
// a search is sent). While a FakeTimers lives, timers made in its lifetime never run by
// themselves: a test moves their time on with FakeTimers::advance.
class SingleShotTimer : public QObject {
public:
  explicit SingleShotTimer(QObject *parent = nullptr);
  ~SingleShotTimer() override;

  // Replaces any pending action.
  void start(int intervalMs, std::function<void()> action);
  void cancel();
  bool isPending() const { return pending_; }

private:
  friend class FakeTimers;
  void fire();

  QTimer timer_;
  std::function<void()> action_;
  bool pending_ = false;
  // Set when a FakeTimers drives this timer.
  FakeTimers *fake_ = nullptr;
  qint64 dueAtMs_ = 0;
};

// Stops the clock of every SingleShotTimer made while it lives (tests).
class FakeTimers {
public:
  FakeTimers();
  ~FakeTimers();
  FakeTimers(const FakeTimers &) = delete;
  FakeTimers &operator=(const FakeTimers &) = delete;

  // Moves the fake time on and runs, in the order they fall due, the actions due by then.
  void advance(int ms);
  int pendingCount() const;

private:
  friend class SingleShotTimer;
  qint64 nowMs_ = 0;
  QList<SingleShotTimer *> timers_;
};
