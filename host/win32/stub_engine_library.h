#pragma once

#include "win_common/engine_library.h"

namespace winhost {

// Stands in for the UI engine's Windows library, which this build does not have. Its view is
// a plain child window; the first frame is "drawn" a moment after the host asks for a redraw,
// or, when QUORVANE_STUB_HOLD_FRAMES is set, when the view receives the registered message
// "QuorvaneStubDrawFrame", so that a check can look at the window before its first frame.
// It reports what it is given and does on the standard output, in lines starting "[Engine]".
class StubEngineLibrary : public EngineLibrary {
public:
  std::unique_ptr<ViewController> createViewController(int width, int height,
                                                       const EngineProject &project) override;
  // The engine's own output streams, after the host pointed the standard ones elsewhere.
  static void resynchroniseOutput();
};

} // namespace winhost
