#pragma once

// The pixel values that the sign-in and registration pages are given, beside the theme's
// tokens: the logo, the gaps of their columns and the frame of the form.
namespace auth_style {

inline constexpr int brandMarkSize = 64;
inline constexpr int animationSide = 136;
// Between the fields of a form, under a title and above the validation hint.
inline constexpr int fieldGap = 14;
inline constexpr int titleGap = 6;
inline constexpr int hintGap = 10;
// Sign-in: under the subtitle and under the password field.
inline constexpr int introGap = 28;
inline constexpr int passwordGap = 22;
// The form's column and the window width from which it sits on a card.
inline constexpr int columnMaxWidth = 440;
inline constexpr int cardFromWindowWidth = 700;
inline constexpr int cardPadding = 24;

} // namespace auth_style
