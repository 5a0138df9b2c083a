#pragma once

// Every test includes this header in place of <QTest>.
//
// A test waits for what it looks at (QTRY_*, waitUntil) and goes on the moment it holds: the
// time-out only ends a test that is failing. The sanitizer build runs several times slower and
// CI's machine may be busy, so a bound that suits a quiet Debug run ends passing tests there.
// Every bound is multiplied by the factor in QUORVANE_TEST_WAIT_SCALE (1 when unset), which the
// build gives each test it adds.
#include "support/test_program.h"

#include <QTest>

#include <utility>

// `milliseconds` times the factor of this run.
int scaledWait(int milliseconds);

// QTest::qWaitFor with the bound scaled.
template <class Predicate> bool waitUntil(Predicate &&predicate, int timeoutMs = 5000) {
  return QTest::qWaitFor(std::forward<Predicate>(predicate), scaledWait(timeoutMs));
}

// Every QTRY_ macro waits through QTRY_IMPL; this is Qt's own with the bound scaled. The loop
// and the report of how long would have sufficed stay Qt's.
#if !defined(QTRY_IMPL) || !defined(QTRY_LOOP_IMPL) || !defined(QTRY_TIMEOUT_DEBUG_IMPL)
#error "QtTest no longer waits through QTRY_IMPL: scale its bounds another way"
#endif
#undef QTRY_IMPL
#define QTRY_IMPL(expr, timeout)                                                                   \
  const int qt_test_step = (timeout) < 350 ? (timeout) / 7 + 1 : 50;                               \
  const int qt_test_timeoutValue = scaledWait(timeout);                                            \
  {QTRY_LOOP_IMPL(expr, qt_test_timeoutValue, qt_test_step)} QTRY_TIMEOUT_DEBUG_IMPL(              \
      expr, qt_test_timeoutValue, qt_test_step)
