#pragma once

// Sizes of a day card of the opening hours, the same on the page and in the onboarding.
namespace schedule_style {
// Every day card is this high, open or closed.
inline constexpr int cardHeight = 120;
// The time chip: its background is the amber accent at this opacity.
inline constexpr double chipTintOpacity = 0.18;
inline constexpr int chipHeight = 36;
} // namespace schedule_style
