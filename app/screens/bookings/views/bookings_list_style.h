#pragma once

// Sizes of the bookings list that the theme does not name.
namespace bookings_list_style {
// The search field and the status chips under it.
inline constexpr int searchHeight = 40;
inline constexpr int controlsTop = 8;
inline constexpr int controlsBottom = 4;
inline constexpr int chipsTop = 8;
inline constexpr int chipSpacing = 8;
inline constexpr int chipHeight = 32;
inline constexpr int chipSidePadding = 14;
inline constexpr int chipLabelPixels = 12;
inline constexpr int chipAnimationMs = 180;
// The lists of tiles: room above the first and below the last.
inline constexpr int listTop = 4;
inline constexpr int listBottom = 100;
inline constexpr int tileSpacing = 8;
// The table: fixed columns, the shares of the two free ones, the cell padding and the type.
inline constexpr int timeColumn = 80;
inline constexpr int statusColumn = 110;
inline constexpr int originColumn = 80;
inline constexpr int actionColumn = 80;
inline constexpr int playerShare = 4;
inline constexpr int courtShare = 3;
inline constexpr int cellSide = 8;
inline constexpr int cellVertical = 9;
inline constexpr double rowTextPixels = 12.5;
inline constexpr int sortArrowPixels = 14;
inline constexpr int cancelIconPixels = 20;
} // namespace bookings_list_style
