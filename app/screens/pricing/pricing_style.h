#pragma once

// Sizes of the price pages that the theme does not name.
namespace pricing_style {
// The list page's widest.
inline constexpr int pageMaxWidth = 960;
// Between the cards of the list.
inline constexpr int cardSpacing = 10;
} // namespace pricing_style
