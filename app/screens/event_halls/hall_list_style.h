#pragma once

// The halls list's own measures.
namespace hall_list_style {

inline constexpr int tileSide = 64;
inline constexpr int tileRadius = 12;
inline constexpr int tileIcon = 28;
inline constexpr double pillTint = 0.14;

} // namespace hall_list_style
