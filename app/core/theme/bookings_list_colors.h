#pragma once

#include <QtGlobal>

// The colours of the bookings list: its status chips, the table's lines and texts, and the
// sort headers.
namespace theme::bookings::list {

// The status chips: each filled in its own colour when chosen, white with a light border and
// grey-green text when not.
inline constexpr QRgb chipAll = 0xff1b7a3d;
inline constexpr QRgb chipBooked = 0xff16a34a;
inline constexpr QRgb chipCancelled = 0xffdc2626;
inline constexpr QRgb chipIdleFill = 0xffffffff;
inline constexpr QRgb chipIdleBorder = 0xffd7e3d7;
inline constexpr QRgb chipIdleText = 0xff4a6654;
inline constexpr QRgb onChipSelected = 0xffffffff;

// The table: its lines (the rows' at half opacity), the texts of a booking, grey when it was
// cancelled, and the red cancel button.
inline constexpr QRgb tableLine = 0xffd7e3d7;
inline constexpr double rowLineOpacity = 0.5;
inline constexpr QRgb rowText = 0xff0b1b33;
inline constexpr QRgb rowName = 0xff1b7a3d;
inline constexpr QRgb rowCancelledText = 0xff8fa69b;
inline constexpr QRgb cancelIcon = 0xffdc2626;
// The column headers: green with an arrow on the sorted one.
inline constexpr QRgb headerSorted = 0xff15803d;
inline constexpr QRgb headerIdle = 0xff4a6654;

} // namespace theme::bookings::list
