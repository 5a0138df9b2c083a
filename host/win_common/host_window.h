#pragma once

#include "win_common/engine_library.h"
#include "win_common/engine_project.h"
#include "win_common/win32_window.h"

#include <memory>

namespace winhost {

// The host program's window: runs the UI engine on the project once its native window exists,
// with the engine's view as its child, and shows itself only after the engine's first frame.
class HostWindow : public Win32Window {
public:
  HostWindow(WindowSystem &system, EngineLibrary &engineLibrary, EngineProject project);
  ~HostWindow() override;

  MessageResult handleMessage(NativeWindow window, unsigned message, WParam wparam,
                              LParam lparam) override;

protected:
  bool onCreated() override;
  void onDestroyed() override;

private:
  EngineLibrary &engineLibrary_;
  EngineProject project_;
  std::unique_ptr<ViewController> controller_;
};

} // namespace winhost
