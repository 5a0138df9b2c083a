#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <optional>

// "Now" for everything that depends on it, so that tests can pin it.
class Clock {
public:
  static QDateTime now();
  // The local date, also when the pinned "now" is given in another zone.
  static QDate today() { return now().toLocalTime().date(); }
  // Today's local midnight.
  static QDateTime startOfToday() { return QDateTime(today(), QTime(0, 0)); }
};

// Pins Clock::now() for its lifetime (tests), restoring what was before.
class PinnedClock {
public:
  explicit PinnedClock(QDateTime now);
  ~PinnedClock();
  PinnedClock(const PinnedClock &) = delete;
  PinnedClock &operator=(const PinnedClock &) = delete;

  void set(QDateTime now);
  void advanceSecs(qint64 seconds);

private:
  std::optional<QDateTime> previous_;
};
