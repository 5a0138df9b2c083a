#pragma once

#include "win_common/engine_project.h"
#include "win_common/window_system.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace winhost {

// The engine's handle for one plug-in's registration; opaque to the host.
class PluginRegistrar;

// The running UI engine, as far as the host window drives it.
class Engine {
public:
  virtual ~Engine() = default;
  virtual PluginRegistrar *registrarFor(std::string_view pluginName) = 0;
  // Runs `callback` once, after the next frame has been drawn.
  virtual void onNextFrame(std::function<void()> callback) = 0;
  virtual void reloadSystemFonts() = 0;
  // A message of the top-level window, offered to the engine first; a result means it was
  // handled there.
  virtual std::optional<MessageResult> offerMessage(NativeWindow window, unsigned message,
                                                    WParam wparam, LParam lparam) = 0;
};

class EngineView {
public:
  virtual ~EngineView() = default;
  virtual NativeWindow nativeWindow() const = 0;
};

// Owns an engine and its view; releasing it destroys both. Either may be missing when its
// creation failed.
class ViewController {
public:
  virtual ~ViewController() = default;
  virtual Engine *engine() = 0;
  virtual EngineView *view() = 0;
  virtual void forceRedraw() = 0;
};

// The UI engine's library, which the host loads and drives.
class EngineLibrary {
public:
  virtual ~EngineLibrary() = default;
  // A controller whose view is `width` × `height` physical pixels, running `project`.
  virtual std::unique_ptr<ViewController> createViewController(int width, int height,
                                                               const EngineProject &project) = 0;
};

} // namespace winhost
