#pragma once

#include <QtGlobal>

// The colours of a booking's detail card.
namespace theme::bookingDetail {

// The booking detail: its header band, in play or not, the time range, the section titles, the
// boxes of the time and the court, and the walk-in customer's amber box.
inline constexpr QRgb header = 0xfff1f6f2;
inline constexpr QRgb headerInPlay = 0xffe8f5ec;
inline constexpr QRgb timeRange = 0xff1b7a3d;
inline constexpr QRgb sectionTitle = 0xff8fa69b;
inline constexpr QRgb timeBox = 0xffeef6f0;
inline constexpr QRgb box = 0xfff5f8f5;
inline constexpr QRgb boxBorder = 0xffe3ebe5;
inline constexpr QRgb duration = 0xff1b7a3d;
inline constexpr QRgb customerBox = 0xfffff6dc;
inline constexpr QRgb customerBorder = 0xffffe08a;
inline constexpr QRgb customerIcon = 0xffc98a00;
inline constexpr QRgb avatar = 0xffe8f5ec;
inline constexpr QRgb onAvatar = 0xff1b7a3d;
inline constexpr QRgb icon = 0xff8fa69b;

} // namespace theme::bookingDetail
