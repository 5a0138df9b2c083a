#pragma once

#include "core/theme/shared_shades.h"
#include "core/theme/theme_tokens.h"

// The colours of the bookings list: its status chips, the table's lines and texts, and the
// sort headers.
namespace theme::bookings::list {

// The status chips: each filled in its own colour when chosen, white with a light border and
// grey-green text when not.
inline constexpr QRgb chipAll = colors::primary;
inline constexpr QRgb chipBooked = shades::live;
inline constexpr QRgb chipCancelled = colors::error;
inline constexpr QRgb chipIdleFill = colors::surface;
inline constexpr QRgb chipIdleBorder = colors::outline;
inline constexpr QRgb chipIdleText = colors::secondaryText;
inline constexpr QRgb onChipSelected = colors::onPrimary;

// The table: its lines (the rows' at half opacity), the texts of a booking, grey when it was
// cancelled, and the red cancel button.
inline constexpr QRgb tableLine = colors::outline;
inline constexpr double rowLineOpacity = 0.5;
inline constexpr QRgb rowText = colors::onSurface;
inline constexpr QRgb rowName = colors::primary;
inline constexpr QRgb rowCancelledText = colors::hint;
inline constexpr QRgb cancelIcon = colors::error;
// The column headers: green with an arrow on the sorted one.
inline constexpr QRgb headerSorted = shades::deepGreen;
inline constexpr QRgb headerIdle = colors::secondaryText;

} // namespace theme::bookings::list
