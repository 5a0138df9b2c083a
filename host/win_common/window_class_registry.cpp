#include "win_common/window_class_registry.h"

#include "win_common/window_system.h"

namespace winhost {

WindowClassRegistry &WindowClassRegistry::instance() {
  static auto *registry = new WindowClassRegistry;
  return *registry;
}

bool WindowClassRegistry::ensureRegistered(WindowSystem &system) {
  if (!registered_) {
    registered_ = system.registerWindowClass();
  }
  return registered_;
}

void WindowClassRegistry::releaseIfUnused(WindowSystem &system) {
  // The system refuses while a window of the class still exists (a window being destroyed
  // asks from inside its own destroy message); it stays recorded so the next call retries.
  if (activeWindows_ == 0 && registered_ && system.unregisterWindowClass()) {
    registered_ = false;
  }
}

} // namespace winhost
