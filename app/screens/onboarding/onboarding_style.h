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

// The onboarding wizard of an existing club: its bands and column, and the brand previews.
inline constexpr int wizardColumnWidth = 640;
inline constexpr int wizardWideFromWindowWidth = 900;
inline constexpr int wizardWideSideMargin = 48;
inline constexpr int wizardNarrowSideMargin = 20;
inline constexpr int wizardBrandMark = 30;
inline constexpr int brandPreviewSide = 140;
inline constexpr int brandPreviewRadius = 16;
inline constexpr int brandPreviewBorder = 2;
inline constexpr int brandPlaceholderIcon = 56;
inline constexpr int brandBrokenIcon = 48;
} // namespace onboarding_style
