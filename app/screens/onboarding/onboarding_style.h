#pragma once

// Sizes of the club creation page that the theme does not name.
namespace onboarding_style {
// The column, and the width of the window from which it sits in a card.
inline constexpr int columnWidth = 480;
inline constexpr int cardFromWindowWidth = 700;
// The area that holds the three pages.
inline constexpr int pageAreaHeight = 420;
inline constexpr int brandMark = 64;
// The progress bars of the three steps.
inline constexpr int stepBarHeight = 6;
} // namespace onboarding_style
