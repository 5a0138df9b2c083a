#pragma once

#include <QtGlobal>

// The colours of the bookings now view: its three sections and the free-court chips.
namespace theme::bookingNow {

inline constexpr QRgb inPlay = 0xff16a34a;
inline constexpr QRgb startingSoon = 0xfff5a300;
inline constexpr QRgb freeCourts = 0xff8fa69b;
inline constexpr QRgb freeCourtsCount = 0xff4a6654;
inline constexpr QRgb sectionTitle = 0xff0b1b33;

inline constexpr QRgb freeChipFill = 0xffe8f5ec;
inline constexpr QRgb freeChipPressed = 0xffd3ecdb;
inline constexpr QRgb freeChipBorder = 0xff7fc497;
inline constexpr QRgb freeChipInk = 0xff1b7a3d;

} // namespace theme::bookingNow
