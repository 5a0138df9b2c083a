#pragma once

#include <string>

// The verdicts of a check program run under wine, one line each, for scripts/win32-check to
// show; the program's exit code follows from them.
void check(bool passed, const std::string &what);
int checkFailures();
