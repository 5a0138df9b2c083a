#pragma once

// Sizes of the quick booking dialog that the theme does not name.
namespace quick_booking_style {
inline constexpr int dialogMaxWidth = 480;
inline constexpr int dialogMaxHeight = 700;
// Court chips and selected-player chips, between them and between their lines.
inline constexpr int chipSpacing = 6;
inline constexpr int resultsMaxHeight = 140;
inline constexpr int reserveMinWidth = 120;
inline constexpr int reserveMinHeight = 44;
inline constexpr int sectionIcon = 18;
inline constexpr double headerTintOpacity = 0.06;
} // namespace quick_booking_style
