#pragma once

// The failure panel keeps the frame that the sign-in and registration forms gave it, in
// whichever form it sits.
namespace auth_style {

inline constexpr int errorPanelHorizontal = 12;
inline constexpr int errorPanelVertical = 10;
inline constexpr int errorPanelGap = 10;

} // namespace auth_style
