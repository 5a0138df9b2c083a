#pragma once

// Sizes of the courts pages that the theme does not name.
namespace courts_style {
// Every card of the grid is this high, whatever it holds.
inline constexpr int cardHeight = 120;
// Between cards, across and down.
inline constexpr int gridSpacing = 12;
// The square tile with the roof or sun icon.
inline constexpr int iconTile = 48;
inline constexpr int iconSize = 26;
// The tile's background: the icon's colour at this opacity.
inline constexpr double iconTileOpacity = 0.12;
} // namespace courts_style
