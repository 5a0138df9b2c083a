#pragma once

// Sizes of the bookings now view that the theme does not name.
namespace now_view_style {
// The room above and below the list.
inline constexpr int topSpace = 8;
inline constexpr int bottomSpace = 100;
// The room before a section that follows another.
inline constexpr int sectionGap = 16;
// A section title's bar and count pill.
inline constexpr int headerBarWidth = 4;
inline constexpr int headerBarHeight = 17;
inline constexpr int countPillHeight = 20;
inline constexpr int countPillPadding = 8;
// How strongly the count pills are tinted.
inline constexpr double bookingsTint = 0.15;
inline constexpr double freeCourtsTint = 0.18;
// On windows from 700 wide, tiles sit side by side at this width.
inline constexpr int tileWidth = 380;
inline constexpr int tileGap = 8;
inline constexpr int tileRowGap = 4;
// The free-court chips and the room between them, both ways.
inline constexpr int chipHeight = 36;
inline constexpr int chipPadding = 12;
inline constexpr int chipIcon = 18;
inline constexpr int chipGap = 7;
} // namespace now_view_style
