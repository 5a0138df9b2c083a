#pragma once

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

// The accent of each page's tile: the club's green for its own data, one hue a kind of page.
namespace accents {
inline constexpr QRgb clubInfo = theme::colors::primary;
inline constexpr QRgb payments = 0xff0e80c9;
inline constexpr QRgb schedule = 0xff6b4fe0;
inline constexpr QRgb closures = theme::colors::error;
inline constexpr QRgb pricing = 0xffc9760a;
inline constexpr QRgb courts = 0xff138a40;
inline constexpr QRgb classes = theme::colors::navy;
inline constexpr QRgb eventHalls = 0xffb0337a;
inline constexpr QRgb fiscal = 0xff4f6376;
inline constexpr QRgb printer = 0xff8a5a33;
inline constexpr QRgb whatsapp = 0xff128c7e;
inline constexpr QRgb conversations = 0xff25a244;
} // namespace accents
} // namespace settings_style
