#pragma once

#include "win_common/window_geometry.h"
#include "win_common/window_system.h"

#include <string>

namespace winhost {

// A top-level window of the host: created hidden and scaled to its monitor's DPI, with every
// message of its native window routed to the object, one child view filling its client area
// and a title bar that follows the system's light or dark app theme.
class Win32Window {
public:
  explicit Win32Window(WindowSystem &system);
  virtual ~Win32Window();
  Win32Window(const Win32Window &) = delete;
  Win32Window &operator=(const Win32Window &) = delete;

  // Opens (or opens again, replacing the earlier native window) at `origin` with the outer
  // `size`, both in logical pixels. True when the window exists and `onCreated` agreed.
  bool openWindow(const std::string &title, LogicalPoint origin, LogicalSize size);
  void closeWindow();
  void setChildView(NativeWindow view);
  void show();
  void setExitOnClose(bool exitOnClose) { exitOnClose_ = exitOnClose; }
  PhysicalRect clientArea();
  NativeWindow nativeWindow() const { return window_; }

  // Called by the window procedure when the system creates the native window.
  void attachNativeWindow(NativeWindow window) { window_ = window; }
  virtual MessageResult handleMessage(NativeWindow window, unsigned message, WParam wparam,
                                      LParam lparam);

  static void applyTitleBarTheme(WindowSystem &system, NativeWindow window);

protected:
  // Runs once the native window exists; false makes the opening fail.
  virtual bool onCreated() { return true; }
  // Runs whenever the window closes, before its native window goes.
  virtual void onDestroyed() {}

  WindowSystem &system() const { return system_; }

private:
  WindowSystem &system_;
  NativeWindow window_ = nullptr;
  NativeWindow childView_ = nullptr;
  bool exitOnClose_ = false;
};

} // namespace winhost
