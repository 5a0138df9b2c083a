#pragma once

#include "core/theme/shared_shades.h"
#include "core/theme/theme_tokens.h"

// The colours of a booking's detail card.
namespace theme::bookingDetail {

// The booking detail: its header band, in play or not, the time range, the section titles, the
// boxes of the time and the court, and the walk-in customer's amber box.
inline constexpr QRgb header = 0xfff1f6f2;
inline constexpr QRgb headerInPlay = colors::successTint;
inline constexpr QRgb timeRange = colors::primary;
inline constexpr QRgb sectionTitle = colors::hint;
inline constexpr QRgb timeBox = 0xffeef6f0;
inline constexpr QRgb box = colors::pageBackground;
inline constexpr QRgb boxBorder = shades::lightLine;
inline constexpr QRgb duration = colors::primary;
inline constexpr QRgb customerBox = colors::warningTint;
inline constexpr QRgb customerBorder = 0xffffe08a;
inline constexpr QRgb customerIcon = 0xffc98a00;
inline constexpr QRgb avatar = colors::successTint;
inline constexpr QRgb onAvatar = colors::primary;
inline constexpr QRgb icon = colors::hint;

} // namespace theme::bookingDetail
