#pragma once

// Sizes of the opening hours page that the theme does not name.
namespace schedule_style {
// The page's widest.
inline constexpr int pageMaxWidth = 960;
// Between cards, across and down.
inline constexpr int gridSpacing = 12;
} // namespace schedule_style
