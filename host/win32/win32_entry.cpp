#include "command_line.h"
#include "debug_console.h"
#include "stub_engine_library.h"
#include "win32_window_system.h"
#include "win_common/engine_project.h"
#include "win_common/host_window.h"
#include "windows_api.h"

#include <utility>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // Started from a console, the program writes to it; from the desktop it has none, unless it
  // runs under a debugger.
  if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent()) {
    winhost::attachDebugConsole();
  }
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

  winhost::EngineProject project = winhost::EngineProject::fromDataFolder("data");
  project.entryPointArguments = winhost::commandLineArgumentsUtf8();

  winhost::Win32WindowSystem system;
  winhost::StubEngineLibrary engineLibrary;
  winhost::HostWindow window(system, engineLibrary, std::move(project));
  if (!window.openWindow("Korvel Club", {10, 10}, {1280, 720})) {
    return 1;
  }
  window.setExitOnClose(true);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  CoUninitialize();
  return 0;
}
