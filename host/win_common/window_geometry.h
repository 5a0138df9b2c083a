#pragma once

// Window placement in the two units that a Windows host deals with: logical pixels (96 DPI
// units), in which the program asks for its window, and physical pixels of one monitor.
namespace winhost {

struct LogicalPoint {
  int x = 0;
  int y = 0;
};

struct LogicalSize {
  int width = 0;
  int height = 0;
};

struct PhysicalRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const PhysicalRect &) const = default;
};

inline constexpr unsigned baseDpi = 96;

// The outer rectangle for a monitor of `dpi`: every coordinate times dpi / 96, truncated
// toward zero (12.5 becomes 12).
PhysicalRect scaleToDpi(LogicalPoint origin, LogicalSize size, unsigned dpi);

} // namespace winhost
