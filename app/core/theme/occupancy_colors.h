#pragma once

#include "core/theme/shared_shades.h"
#include "core/theme/theme_tokens.h"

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
    {colors::outline, 0.5},
    {shades::live, 0.3},
    {colors::secondary, 0.5},
    {shades::amber, 1.0},
    {colors::error, 1.0},
}};

// The weekday and date above each column.
inline constexpr QRgb headerText = colors::hint;
// The court names of the label column.
inline constexpr QRgb courtName = colors::onSurface;
// The percentage in a cell: on a strong colour, on a pale one, and on a free cell.
inline constexpr QRgb onStrongCell = colors::onPrimary;
inline constexpr QRgb onPaleCell = colors::onSurface;
inline constexpr QRgb onFreeCell = colors::hint;
inline constexpr QRgb legendText = colors::secondaryText;

} // namespace theme::bookings::occupancy
