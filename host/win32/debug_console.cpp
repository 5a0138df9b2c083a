#include "debug_console.h"

#include "stub_engine_library.h"
#include "windows_api.h"

#include <cstdio>
#include <ios>

namespace winhost {

void attachDebugConsole() {
  if (!AllocConsole()) {
    return;
  }
  // A stream that cannot be reopened on the console still writes where the output goes.
  if (!std::freopen("CONOUT$", "w", stdout)) {
    _dup2(_fileno(stdout), 1);
  }
  if (!std::freopen("CONOUT$", "w", stderr)) {
    _dup2(_fileno(stdout), 2);
  }
  std::ios::sync_with_stdio();
  StubEngineLibrary::resynchroniseOutput();
}

} // namespace winhost
