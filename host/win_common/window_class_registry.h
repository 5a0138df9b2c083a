#pragma once

namespace winhost {

class WindowSystem;

// Process-wide bookkeeping of the host's window class: how many window objects exist and
// whether the class is registered. The class is registered by the first window that opens and
// given back once no window object remains.
class WindowClassRegistry {
public:
  // Created on first use and never freed: windows may be destroyed during the process's exit.
  static WindowClassRegistry &instance();

  void windowConstructed() { ++activeWindows_; }
  void windowDestroyed() { --activeWindows_; }
  int activeWindows() const { return activeWindows_; }
  bool isRegistered() const { return registered_; }

  // Registers the class unless it already is; false when it is not registered afterwards.
  bool ensureRegistered(WindowSystem &system);
  // Unregisters the class when no window object remains and it is registered.
  void releaseIfUnused(WindowSystem &system);

private:
  WindowClassRegistry() = default;

  int activeWindows_ = 0;
  bool registered_ = false;
};

} // namespace winhost
