#pragma once

#include "core/theme/shared_shades.h"
#include "core/theme/theme_tokens.h"

// The colours of the bookings now view: its three sections and the free-court chips.
namespace theme::bookingNow {

inline constexpr QRgb inPlay = shades::live;
inline constexpr QRgb startingSoon = shades::orange;
inline constexpr QRgb freeCourts = colors::hint;
inline constexpr QRgb freeCourtsCount = colors::secondaryText;
inline constexpr QRgb sectionTitle = colors::onSurface;

inline constexpr QRgb freeChipFill = colors::successTint;
inline constexpr QRgb freeChipPressed = 0xffd3ecdb;
inline constexpr QRgb freeChipBorder = 0xff7fc497;
inline constexpr QRgb freeChipInk = colors::primary;

} // namespace theme::bookingNow
