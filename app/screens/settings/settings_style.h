#pragma once

#include "core/theme/settings_tile_colors.h"
#include "core/theme/shared_shades.h"
#include "core/theme/theme_tokens.h"

// Sizes and colours of the settings hub that the theme does not name.
namespace settings_style {
// A tile of the grid is this many times wider than high.
inline constexpr double tileAspectRatio = 3.1;
// Between tiles, across and down; below each tile of the column.
inline constexpr int gridSpacing = 12;
inline constexpr int columnSpacing = 8;
inline constexpr int gridColumns = 3;
// The tile's panel and the square behind its icon.
inline constexpr int tileRadius = 14;
inline constexpr int iconSquare = 40;
inline constexpr int iconSquareRadius = 10;
inline constexpr int iconSize = 22;
inline constexpr double iconTintOpacity = 0.12;
// The amber boxes: the pending approval, and the documents the law keeps.
inline constexpr double cautionFillOpacity = 0.10;
inline constexpr double cautionBorderOpacity = 0.30;
inline constexpr double warningFillOpacity = 0.12;
inline constexpr int cautionRadius = 12;
inline constexpr int warningRadius = 8;
inline constexpr int dialogIconSize = 44;
// The pill of a hidden club: its words in the secondary text on a faint grey.
inline constexpr QRgb hiddenPill = theme::colors::secondaryText;
inline constexpr QRgb visiblePill = theme::shades::live;

// The accent of each page's tile, from the theme.
namespace accents = theme::settingsTiles;
} // namespace settings_style
