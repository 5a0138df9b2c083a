#pragma once

// Sizes of the invoicing settings that the theme does not name.
namespace fiscal_settings_style {
// The pasted certificate and key, in a fixed-width face so that PEM lines keep their shape.
inline constexpr int pemPointSize = 12;
inline constexpr int pemLines = 4;
// The credentials line's mark and the status tag's.
inline constexpr int credentialsIcon = 18;
inline constexpr int statusIcon = 14;
} // namespace fiscal_settings_style
