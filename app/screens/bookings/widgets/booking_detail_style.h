#pragma once

// Sizes of a booking's detail card that the theme does not name.
namespace booking_detail_style {
// The card is never wider than this.
inline constexpr int maxWidth = 420;
// Each action button is at least this high.
inline constexpr int actionMinHeight = 44;
// The players' round avatars, the icons of the section titles and of the rows in the boxes.
inline constexpr int avatar = 30;
inline constexpr int sectionIcon = 14;
inline constexpr int rowIcon = 18;
inline constexpr int boxRadius = 12;
// The walk-in customer's notes are cut after this many lines.
inline constexpr int notesLines = 3;
} // namespace booking_detail_style
