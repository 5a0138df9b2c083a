/*
 * Multiplies waits by a factor read once from the environment; unset, unreadable, zero or negative
 * values count as 1.
 */
#include "support/test_waits.h"

#include <QtGlobal>

#include <limits>

namespace {

int waitScale() {
  static const int scale = [] {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("QUORVANE_TEST_WAIT_SCALE", &ok);
    return ok && value > 0 ? value : 1;
  }();
  return scale;
}

} // namespace

int scaledWait(int milliseconds) {
  // Multiplied in 64 bits and then capped, so a large factor gives the largest int instead of
  // overflowing.
  const qint64 scaled = qint64(milliseconds) * waitScale();
  return int(qMin<qint64>(scaled, std::numeric_limits<int>::max()));
}
