#pragma once

// Sizes of the player's page that the theme does not name.
namespace players_style {
// The page is never wider than this.
inline constexpr int detailMaxWidth = 900;
// Between the page's cards.
inline constexpr int cardGap = 16;
// The cards' corners and inner room.
inline constexpr int cardRadius = 16;
inline constexpr int cardPadding = 16;
// The avatar of the page's header.
inline constexpr int avatarRadius = 36;
// A figure tile: its corners, inner room, icon and value sizes.
inline constexpr int tileRadius = 12;
inline constexpr int tilePadding = 12;
inline constexpr int tileIcon = 20;
inline constexpr int tileValuePixelSize = 22;
// Between tiles side by side.
inline constexpr int tileGap = 8;
// The stars of a rating.
inline constexpr int starSize = 16;
// The ranking's note below the threshold: its corners.
inline constexpr int noteRadius = 10;
// The directory's row of city chips.
inline constexpr int chipRowHeight = 40;
} // namespace players_style
