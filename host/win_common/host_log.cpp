/*
 * Sends each log line to a replaceable sink, or to standard output while none is set.
 */
#include "win_common/host_log.h"

#include <cstdio>
#include <utility>

namespace winhost {

namespace {

// Built on first use, so logging also works during static initialization.
std::function<void(std::string_view)> &sink() {
  static std::function<void(std::string_view)> current;
  return current;
}

} // namespace

void hostLog(std::string_view line) {
  if (sink()) {
    sink()(line);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void setHostLogSink(std::function<void(std::string_view)> newSink) {
  sink() = std::move(newSink);
}

} // namespace winhost
