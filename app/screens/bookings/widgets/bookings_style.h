#pragma once

// Sizes of the bookings hub that the theme does not name.
namespace bookings_style {
// The view tabs and the range pills: their height, the room between them, and how long a
// chip takes to change between selected and not.
inline constexpr int tabChipHeight = 34;
inline constexpr int tabChipSpacing = 6;
inline constexpr int tabChipIcon = 18;
inline constexpr int tabChipAnimationMs = 200;
// The range pills sit this far below what is above them.
inline constexpr int rangeSelectorTop = 8;
// A figure card on a phone, in the scrolling strip, and the room between the cards.
inline constexpr int kpiCompactWidth = 130;
inline constexpr int kpiSpacing = 8;
inline constexpr int kpiIconTile = 36;
inline constexpr int kpiIcon = 20;
inline constexpr double kpiTintOpacity = 0.08;
inline constexpr double kpiBorderOpacity = 0.2;
inline constexpr double kpiIconTileOpacity = 0.15;
// The retry button of a view's failed load, at least this large.
inline constexpr int retryMinWidth = 140;
inline constexpr int retryMinHeight = 40;
// The day heading of a multi-day list: the room between the day and its count.
inline constexpr int dayHeaderSpacing = 8;
// The agenda's row of court chips.
inline constexpr int courtFilterHeight = 44;
// The day summary beside a wide agenda grid.
inline constexpr int summaryRailWidth = 188;
// The waitlist banner: its room above, its corners, its tint and border, and its sheet, which
// grows with its rows up to this share of the window's height.
inline constexpr int waitlistTop = 8;
inline constexpr int waitlistRadius = 14;
inline constexpr double waitlistTintOpacity = 0.08;
inline constexpr double waitlistBorderOpacity = 0.35;
inline constexpr int waitlistIcon = 20;
inline constexpr double waitlistSheetHeightShare = 0.7;
} // namespace bookings_style
