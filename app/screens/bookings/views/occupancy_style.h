#pragma once

// Sizes of the occupancy heat map that the theme does not name.
namespace occupancy_style {
// A cell and the room around it; a column is the cell plus its margin on both sides.
inline constexpr double cellWidth = 38;
inline constexpr double cellHeight = 30;
inline constexpr double cellMargin = 1.5;
inline constexpr double columnWidth = cellWidth + 2 * cellMargin;
inline constexpr double cellRadius = 6;
// The court names, narrower on a phone, with room on their right.
inline constexpr double labelWidthPhone = 70;
inline constexpr double labelWidth = 100;
inline constexpr double labelGap = 6;
// Type sizes of the weekday, the date, the court name, the percentage and the legend.
inline constexpr int weekdayPixels = 10;
inline constexpr int datePixels = 9;
inline constexpr int courtNamePixels = 11;
inline constexpr int percentPixels = 10;
inline constexpr int legendPixels = 11;
inline constexpr double headerGap = 4;
// The legend under the rows: its distance, its swatches and the room between entries.
inline constexpr double legendTop = 16;
inline constexpr double swatch = 13;
inline constexpr double swatchRadius = 4;
inline constexpr double swatchGap = 5;
inline constexpr double legendSpacing = 14;
inline constexpr double legendRunSpacing = 8;
// The scrolling area's room above and below the map.
inline constexpr int areaTop = 8;
inline constexpr int areaBottom = 100;
// The range chips' row: room above and below, and after each chip.
inline constexpr int chipsTop = 8;
inline constexpr int chipsBottom = 4;
inline constexpr int chipSpacing = 6;
} // namespace occupancy_style
