/*
 * Plays the windowing system in memory: a map leads from each handle to its owner and outer
 * rectangle, and calls such as create, show or move are added as text to a list shared with the
 * tests. Messages reach the host through send, which finds the owner and calls its handleMessage.
 * The class has to be registered before a window can be created.
 */
#include "fake_window_system.h"

#include "win_common/win32_window.h"

namespace {

// A frame of 8 pixels on each side and a caption of 31 under the outer rectangle.
constexpr int frameWidth = 16;
constexpr int frameHeight = 39;

} // namespace

QString describe(winhost::PhysicalRect rect) {
  return QStringLiteral("%1,%2 %3x%4").arg(rect.x).arg(rect.y).arg(rect.width).arg(rect.height);
}

QString FakeWindowSystem::name(winhost::NativeWindow window) {
  return QStringLiteral("#%1").arg(reinterpret_cast<std::uintptr_t>(window));
}

winhost::MessageResult FakeWindowSystem::send(winhost::NativeWindow window, unsigned message,
                                              winhost::WParam wparam, winhost::LParam lparam) {
  // at() throws for a handle that was never created or is already destroyed, so a message to a
  // dead window cannot pass unnoticed.
  return windows_.at(window).owner->handleMessage(window, message, wparam, lparam);
}

bool FakeWindowSystem::registerWindowClass() {
  // A second registration is refused but still recorded, so tests can see the attempt.
  if (classRegistered_) {
    calls_ << QStringLiteral("register class refused");
    return false;
  }
  calls_ << QStringLiteral("register class");
  classRegistered_ = true;
  return true;
}

bool FakeWindowSystem::unregisterWindowClass() {
  if (!windows_.empty()) {
    calls_ << QStringLiteral("unregister class refused");
    return false;
  }
  calls_ << QStringLiteral("unregister class");
  classRegistered_ = false;
  return true;
}

// The point is only recorded; the answer is `dpi`, whatever the position.
unsigned FakeWindowSystem::monitorDpiNearest(winhost::LogicalPoint point) {
  calls_ << QStringLiteral("dpi near %1,%2").arg(point.x).arg(point.y);
  return dpi;
}

winhost::NativeWindow FakeWindowSystem::createWindow(const std::string &title,
                                                     winhost::PhysicalRect outer,
                                                     winhost::Win32Window *owner) {
  if (refuseCreation || !classRegistered_) {
    calls_ << QStringLiteral("create refused");
    return nullptr;
  }
  const auto window = reinterpret_cast<winhost::NativeWindow>(nextHandle_++);
  calls_ << QStringLiteral("create %1 \"%2\" %3")
                .arg(name(window), QString::fromStdString(title), describe(outer));
  // Stored before the owner is told, so the owner can already use the handle, for example in
  // clientArea, while it is being attached.
  windows_[window] = {owner, outer};
  owner->attachNativeWindow(window);
  return window;
}

void FakeWindowSystem::destroyWindow(winhost::NativeWindow window) {
  calls_ << QStringLiteral("destroy %1").arg(name(window));
  // The window must still be in the map here, because send looks up its owner there. It is erased
  // once the owner has handled the message.
  send(window, winhost::WindowMessage::destroy);
  windows_.erase(window);
}

void FakeWindowSystem::showWindow(winhost::NativeWindow window) {
  calls_ << QStringLiteral("show %1").arg(name(window));
}

winhost::PhysicalRect FakeWindowSystem::clientArea(winhost::NativeWindow window) {
  const winhost::PhysicalRect outer = windows_.at(window).outer;
  // An outer 1280x720 gives 1264x681: 16 for both sides, and 39 for the caption of 31 plus the
  // lower edge of 8.
  return {0, 0, outer.width - frameWidth, outer.height - frameHeight};
}

void FakeWindowSystem::setParent(winhost::NativeWindow child, winhost::NativeWindow parent) {
  calls_ << QStringLiteral("parent %1 to %2").arg(name(child), name(parent));
}

void FakeWindowSystem::moveWindow(winhost::NativeWindow window, winhost::PhysicalRect rect) {
  // Only recorded: unlike placeWindow, this leaves the stored rectangle as it was.
  calls_ << QStringLiteral("move %1 to %2").arg(name(window), describe(rect));
}

winhost::PhysicalRect FakeWindowSystem::suggestedRect(winhost::LParam lparam) {
  // `lparam` must hold the address of a PhysicalRect that is still alive.
  return *reinterpret_cast<const winhost::PhysicalRect *>(lparam);
}

void FakeWindowSystem::placeWindow(winhost::NativeWindow window, winhost::PhysicalRect rect) {
  // Later clientArea answers follow from this new rectangle.
  windows_.at(window).outer = rect;
  calls_ << QStringLiteral("place %1 at %2").arg(name(window), describe(rect));
}

void FakeWindowSystem::setFocus(winhost::NativeWindow window) {
  calls_ << QStringLiteral("focus %1").arg(name(window));
}

void FakeWindowSystem::setDarkTitleBar(winhost::NativeWindow window, bool dark) {
  calls_ << QStringLiteral("title bar %1 %2")
                .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"), name(window));
}

void FakeWindowSystem::postQuit(int exitCode) {
  calls_ << QStringLiteral("quit %1").arg(exitCode);
}

winhost::MessageResult FakeWindowSystem::defaultProcedure(winhost::NativeWindow window,
                                                          unsigned message, winhost::WParam,
                                                          winhost::LParam) {
  calls_
      << QStringLiteral("default 0x%1 %2").arg(message, 4, 16, QLatin1Char('0')).arg(name(window));
  return 0;
}
