#pragma once

#include "win_common/window_system.h"

#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>

// Records every windowing call in `calls` and behaves as the system does where the host
// relies on it: the handle reaches the window object during creation, destroying sends the
// destroy message, and the class cannot go while one of its windows exists.
class FakeWindowSystem : public winhost::WindowSystem {
public:
  explicit FakeWindowSystem(QStringList &calls) : calls_(calls) {}

  unsigned dpi = 96;
  std::optional<std::uint32_t> appsUseLightThemeValue;
  bool refuseCreation = false;

  static QString name(winhost::NativeWindow window);
  // The system's answer to a user closing the window: it destroys it.
  void userCloses(winhost::NativeWindow window) { destroyWindow(window); }
  winhost::MessageResult send(winhost::NativeWindow window, unsigned message,
                              winhost::WParam wparam = 0, winhost::LParam lparam = 0);
  bool classRegistered() const { return classRegistered_; }

  bool registerWindowClass() override;
  bool unregisterWindowClass() override;
  unsigned monitorDpiNearest(winhost::LogicalPoint point) override;
  winhost::NativeWindow createWindow(const std::string &title, winhost::PhysicalRect outer,
                                     winhost::Win32Window *owner) override;
  void destroyWindow(winhost::NativeWindow window) override;
  void showWindow(winhost::NativeWindow window) override;
  winhost::PhysicalRect clientArea(winhost::NativeWindow window) override;
  void setParent(winhost::NativeWindow child, winhost::NativeWindow parent) override;
  void moveWindow(winhost::NativeWindow window, winhost::PhysicalRect rect) override;
  winhost::PhysicalRect suggestedRect(winhost::LParam lparam) override;
  void placeWindow(winhost::NativeWindow window, winhost::PhysicalRect rect) override;
  void setFocus(winhost::NativeWindow window) override;
  std::optional<std::uint32_t> appsUseLightTheme() override { return appsUseLightThemeValue; }
  void setDarkTitleBar(winhost::NativeWindow window, bool dark) override;
  void postQuit(int exitCode) override;
  winhost::MessageResult defaultProcedure(winhost::NativeWindow window, unsigned message,
                                          winhost::WParam wparam, winhost::LParam lparam) override;

private:
  struct Window {
    winhost::Win32Window *owner = nullptr;
    winhost::PhysicalRect outer;
  };

  QStringList &calls_;
  std::map<winhost::NativeWindow, Window> windows_;
  std::uintptr_t nextHandle_ = 1;
  bool classRegistered_ = false;
};

QString describe(winhost::PhysicalRect rect);
