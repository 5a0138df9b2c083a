#pragma once

// The hall form's own measures.
namespace hall_form_style {

inline constexpr int thumbSide = 96;
inline constexpr int thumbRadius = 12;
inline constexpr int thumbIcon = 36;
inline constexpr int closeSide = 24;
inline constexpr int closeIcon = 14;

} // namespace hall_form_style
