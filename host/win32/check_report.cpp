#include "check_report.h"

#include <cstdio>

namespace {

int failures = 0;

} // namespace

void check(bool passed, const std::string &what) {
  std::printf("%s %s\n", passed ? "PASS" : "FAIL", what.c_str());
  // Lines reach the script at once, also when the program is ended later.
  std::fflush(stdout);
  if (!passed) {
    ++failures;
  }
}

int checkFailures() {
  return failures;
}
