#pragma once

#include "win_common/window_system.h"
#include "windows_api.h"

namespace winhost {

// The host window's system calls, made for real.
class Win32WindowSystem : public WindowSystem {
public:
  static constexpr const wchar_t *className = L"HOST_RUNNER_WIN32_WINDOW";

  bool registerWindowClass() override;
  bool unregisterWindowClass() override;
  unsigned monitorDpiNearest(LogicalPoint point) override;
  NativeWindow createWindow(const std::string &title, PhysicalRect outer,
                            Win32Window *owner) override;
  void destroyWindow(NativeWindow window) override;
  void showWindow(NativeWindow window) override;
  PhysicalRect clientArea(NativeWindow window) override;
  void setParent(NativeWindow child, NativeWindow parent) override;
  void moveWindow(NativeWindow window, PhysicalRect rect) override;
  PhysicalRect suggestedRect(LParam lparam) override;
  void placeWindow(NativeWindow window, PhysicalRect rect) override;
  void setFocus(NativeWindow window) override;
  std::optional<std::uint32_t> appsUseLightTheme() override;
  void setDarkTitleBar(NativeWindow window, bool dark) override;
  void postQuit(int exitCode) override;
  MessageResult defaultProcedure(NativeWindow window, unsigned message, WParam wparam,
                                 LParam lparam) override;
};

// The window procedure of the host's class: hands every message to the window object that
// the native window was created for.
LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

} // namespace winhost
