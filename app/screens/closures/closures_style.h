#pragma once

// Sizes of the closures pages that the theme does not name.
namespace closures_style {
// The list page's widest.
inline constexpr int pageMaxWidth = 900;
// Between the cards of the list.
inline constexpr int cardSpacing = 10;
} // namespace closures_style
