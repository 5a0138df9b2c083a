/*
 * Serves the time from one shared override when set, else the system clock; nested pins must end
 * in reverse order, as each restores what it found.
 */
#include "core/platform/clock.h"

namespace {
std::optional<QDateTime> pinnedNow;
}

QDateTime Clock::now() {
  return pinnedNow ? *pinnedNow : QDateTime::currentDateTime();
}

PinnedClock::PinnedClock(QDateTime now) : previous_(pinnedNow) {
  pinnedNow = std::move(now);
}

PinnedClock::~PinnedClock() {
  pinnedNow = previous_;
}

void PinnedClock::set(QDateTime now) {
  pinnedNow = std::move(now);
}

void PinnedClock::advanceSecs(qint64 seconds) {
  pinnedNow = pinnedNow->addSecs(seconds);
}
