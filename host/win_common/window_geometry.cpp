#include "win_common/window_geometry.h"

#include <cstdint>

namespace winhost {

namespace {

// Whole-number arithmetic, so that a product that is exact (1280 at 120 DPI) never lands a
// hair below its value and loses a pixel to the truncation.
int scaled(int logical, unsigned dpi) {
  return static_cast<int>(static_cast<std::int64_t>(logical) * dpi / baseDpi);
}

} // namespace

PhysicalRect scaleToDpi(LogicalPoint origin, LogicalSize size, unsigned dpi) {
  return {scaled(origin.x, dpi), scaled(origin.y, dpi), scaled(size.width, dpi),
          scaled(size.height, dpi)};
}

} // namespace winhost
