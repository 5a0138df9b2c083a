/*
 * Ties the UI engine's lifetime to the native window: onCreated makes the controller, and
 * onDestroyed or the destructor releases it. In between, messages are offered to the engine first
 * and reach Win32Window only when the engine gives no result.
 */
#include "win_common/host_window.h"

#include "win_common/native_plugins.h"

#include <utility>

namespace winhost {

HostWindow::HostWindow(WindowSystem &system, EngineLibrary &engineLibrary, EngineProject project)
    : Win32Window(system), engineLibrary_(engineLibrary), project_(std::move(project)) {
}

// The engine goes before the native window that holds its view.
HostWindow::~HostWindow() {
  controller_.reset();
}

bool HostWindow::onCreated() {
  if (!Win32Window::onCreated()) {
    return false;
  }
  const PhysicalRect area = clientArea();
  controller_ = engineLibrary_.createViewController(area.width, area.height, project_);
  if (!controller_ || !controller_->engine() || !controller_->view()) {
    return false;
  }
  Engine &engine = *controller_->engine();
  registerNativePlugins(engine);
  setChildView(controller_->view()->nativeWindow());
  engine.onNextFrame([this] { show(); });
  // A first frame may already have been drawn before the callback was set; ask for another.
  controller_->forceRedraw();
  return true;
}

void HostWindow::onDestroyed() {
  controller_.reset();
  Win32Window::onDestroyed();
}

MessageResult HostWindow::handleMessage(NativeWindow window, unsigned message, WParam wparam,
                                        LParam lparam) {
  // Null before onCreated has made the controller and after onDestroyed has released it; the base
  // class then handles messages alone.
  Engine *engine = controller_ ? controller_->engine() : nullptr;
  if (engine) {
    if (const auto result = engine->offerMessage(window, message, wparam, lparam)) {
      return *result;
    }
    // Reached only if the engine did not take the message itself; the base class still receives it
    // afterwards.
    if (message == WindowMessage::fontChange) {
      engine->reloadSystemFonts();
    }
  }
  return Win32Window::handleMessage(window, message, wparam, lparam);
}

} // namespace winhost
