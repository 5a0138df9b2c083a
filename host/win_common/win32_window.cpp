#include "win_common/win32_window.h"

#include "win_common/title_bar_theme.h"
#include "win_common/window_class_registry.h"

namespace winhost {

Win32Window::Win32Window(WindowSystem &system) : system_(system) {
  WindowClassRegistry::instance().windowConstructed();
}

Win32Window::~Win32Window() {
  WindowClassRegistry::instance().windowDestroyed();
  closeWindow();
}

bool Win32Window::openWindow(const std::string &title, LogicalPoint origin, LogicalSize size) {
  closeWindow();
  WindowClassRegistry::instance().ensureRegistered(system_);

  const unsigned dpi = system_.monitorDpiNearest(origin);
  const NativeWindow created = system_.createWindow(title, scaleToDpi(origin, size, dpi), this);
  if (!created) {
    return false;
  }
  applyTitleBarTheme(system_, created);
  return onCreated();
}

void Win32Window::closeWindow() {
  onDestroyed();
  if (window_) {
    // Cleared first: destroying sends the destroy message, which closes again.
    const NativeWindow closing = window_;
    window_ = nullptr;
    system_.destroyWindow(closing);
  }
  childView_ = nullptr;
  WindowClassRegistry::instance().releaseIfUnused(system_);
}

void Win32Window::setChildView(NativeWindow view) {
  childView_ = view;
  system_.setParent(view, window_);
  system_.moveWindow(view, clientArea());
  system_.setFocus(view);
}

void Win32Window::show() {
  system_.showWindow(window_);
}

PhysicalRect Win32Window::clientArea() {
  return system_.clientArea(window_);
}

MessageResult Win32Window::handleMessage(NativeWindow window, unsigned message, WParam wparam,
                                         LParam lparam) {
  switch (message) {
  case WindowMessage::destroy:
    window_ = nullptr;
    closeWindow();
    if (exitOnClose_) {
      system_.postQuit(0);
    }
    return 0;
  case WindowMessage::dpiChanged:
    system_.placeWindow(window, system_.suggestedRect(lparam));
    return 0;
  case WindowMessage::size:
    if (childView_) {
      system_.moveWindow(childView_, clientArea());
    }
    return 0;
  case WindowMessage::activate:
    if (childView_) {
      system_.setFocus(childView_);
    }
    return 0;
  case WindowMessage::dwmColorizationColorChanged:
    applyTitleBarTheme(system_, window);
    return 0;
  default:
    // The window the message came with: after the destroy message no handle is stored, and the
    // last messages of a window still need their default processing.
    return system_.defaultProcedure(window, message, wparam, lparam);
  }
}

void Win32Window::applyTitleBarTheme(WindowSystem &system, NativeWindow window) {
  if (const auto theme = titleBarThemeFor(system.appsUseLightTheme())) {
    system.setDarkTitleBar(window, *theme == TitleBarTheme::dark);
  }
}

} // namespace winhost
