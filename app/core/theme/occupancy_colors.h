#pragma once

#include <QtGlobal>

#include <array>

// The colours of the occupancy heat map: five levels from free to full, with the opacity each
// is drawn at, and the texts around them.
namespace theme::bookings::occupancy {

struct LevelColor {
  QRgb color;
  double opacity;
};

// From free to full, in the legend's order.
inline constexpr std::array<LevelColor, 5> levels{{
    {0xffd7e3d7, 0.5},
    {0xff16a34a, 0.3},
    {0xffffc107, 0.5},
    {0xfff59e0b, 1.0},
    {0xffdc2626, 1.0},
}};

// The weekday and date above each column.
inline constexpr QRgb headerText = 0xff8fa69b;
// The court names of the label column.
inline constexpr QRgb courtName = 0xff0b1b33;
// The percentage in a cell: on a strong colour, on a pale one, and on a free cell.
inline constexpr QRgb onStrongCell = 0xffffffff;
inline constexpr QRgb onPaleCell = 0xff0b1b33;
inline constexpr QRgb onFreeCell = 0xff8fa69b;
inline constexpr QRgb legendText = 0xff4a6654;

} // namespace theme::bookings::occupancy
