#pragma once

#include "core/theme/shared_shades.h"
#include "core/theme/theme_tokens.h"

#include <QRgb>

// Colours and sizes of the shop's pages that the theme does not name.
namespace shop_style {
// Nothing left to sell: the banner, the badge and a movement that took units away.
inline constexpr QRgb outOfStock = theme::colors::negative;
// Running low.
inline constexpr QRgb lowStock = theme::shades::deepAmber;
// Units that came in.
inline constexpr QRgb unitsIn = theme::shades::deepGreen;
// The banner's tint and border, and the stock badge's fill: the state's colour at these.
inline constexpr double bannerTintOpacity = 0.08;
inline constexpr double bannerBorderOpacity = 0.25;
inline constexpr double badgeTintOpacity = 0.12;
// A chosen product row's tint of the primary colour.
inline constexpr double chosenTint = 0.08;
// An inactive product's tile is drawn this faint.
inline constexpr double inactiveOpacity = 0.6;

// The catalogue's tiles: their height, the square with the kind's icon, the gap between tiles.
inline constexpr int tileHeight = 84;
inline constexpr int kindSquare = 48;
inline constexpr int kindIcon = 26;
inline constexpr int tileGap = 12;
// The section header's small square and its icon.
inline constexpr int headerSquare = 28;
inline constexpr int headerIcon = 16;
// The room of the tile's "Acciones" button at its end.
inline constexpr int menuButton = 36;
// The catalogue's widest, as every settings page.
inline constexpr int pageMaxWidth = 960;

// The sheets' room: at the sides, at the top and above the keyboard.
inline constexpr int sheetSide = 20;
inline constexpr int sheetTop = 18;
inline constexpr int sheetBottom = 20;
// A stock movement's row in the history.
inline constexpr int movementRowHeight = 56;
// The QR code's side, the white room around the code in it, and the box around it.
inline constexpr int qrSide = 220;
inline constexpr int qrMargin = 12;
} // namespace shop_style
