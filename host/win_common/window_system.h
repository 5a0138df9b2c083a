#pragma once

#include "win_common/window_geometry.h"

#include <cstdint>
#include <optional>
#include <string>

namespace winhost {

// A native window handle, opaque to everything above the Win32 calls.
using NativeWindow = void *;
using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using MessageResult = std::intptr_t;

// The window messages the host window reacts to, by their system numbers.
namespace WindowMessage {
inline constexpr unsigned destroy = 0x0002;
inline constexpr unsigned size = 0x0005;
inline constexpr unsigned activate = 0x0006;
inline constexpr unsigned close = 0x0010;
inline constexpr unsigned fontChange = 0x001D;
inline constexpr unsigned ncCreate = 0x0081;
inline constexpr unsigned dpiChanged = 0x02E0;
inline constexpr unsigned dwmColorizationColorChanged = 0x0320;
} // namespace WindowMessage

class Win32Window;

// The few windowing, registry and window-manager calls that the host window makes. The Win32
// program passes them to the system; tests record them.
class WindowSystem {
public:
  virtual ~WindowSystem() = default;

  // The host's window class; false when the system refused.
  virtual bool registerWindowClass() = 0;
  virtual bool unregisterWindowClass() = 0;

  virtual unsigned monitorDpiNearest(LogicalPoint point) = 0;
  // A hidden top-level window of the host's class with `outer` as its outer rectangle. Before
  // this returns, the system has handed the new handle to `owner->attachNativeWindow`.
  virtual NativeWindow createWindow(const std::string &title, PhysicalRect outer,
                                    Win32Window *owner) = 0;
  // Sends the window its destroy message before it returns, as the system does.
  virtual void destroyWindow(NativeWindow window) = 0;
  virtual void showWindow(NativeWindow window) = 0;
  virtual PhysicalRect clientArea(NativeWindow window) = 0;
  virtual void setParent(NativeWindow child, NativeWindow parent) = 0;
  // Moves and sizes a window and repaints it.
  virtual void moveWindow(NativeWindow window, PhysicalRect rect) = 0;
  // The rectangle that a DPI change message suggests in its lparam.
  virtual PhysicalRect suggestedRect(LParam lparam) = 0;
  // Moves and sizes a window without changing its Z order or activating it.
  virtual void placeWindow(NativeWindow window, PhysicalRect rect) = 0;
  virtual void setFocus(NativeWindow window) = 0;

  // The current user's "AppsUseLightTheme"; nothing when it cannot be read.
  virtual std::optional<std::uint32_t> appsUseLightTheme() = 0;
  virtual void setDarkTitleBar(NativeWindow window, bool dark) = 0;

  virtual void postQuit(int exitCode) = 0;
  virtual MessageResult defaultProcedure(NativeWindow window, unsigned message, WParam wparam,
                                         LParam lparam) = 0;
};

} // namespace winhost
