/*
 * Replaces the terminate handler with one that logs the exception in flight, if any, then aborts.
 */
#include "core/startup/error_hook.h"

#include "core/errors/exception_text.h"

#include <QDebug>

#include <cstdlib>
#include <exception>

namespace {

[[noreturn]] void logAndAbort() {
  const std::exception_ptr failure = std::current_exception();
  if (failure) {
    qCritical().noquote() << "[Startup] unhandled failure:" << describeException(failure);
  } else {
    qCritical().noquote() << "[Startup] terminated without a failure to report";
  }
  // A terminate handler must not return, so the process ends here.
  std::abort();
}

} // namespace

void installErrorHook() {
  std::set_terminate(logAndAbort);
}
