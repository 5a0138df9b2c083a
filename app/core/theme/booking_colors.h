#pragma once

#include <QtGlobal>

#include <array>

// The colours of the bookings hub. They tell courts and figures apart and carry no state.
namespace theme::bookings {

// One colour per court, by the court's place in the list a view is given (modulo 8); a
// booking whose court has no colour takes the first.
inline constexpr std::array<QRgb, 8> courtPalette{0xff1b7a3d, 0xff2563eb, 0xff9333ea, 0xffe11d48,
                                                  0xfff5a300, 0xff0891b2, 0xff059669, 0xffd97706};

// The selected view tab and range pill: filled in the brand green with white text.
inline constexpr QRgb tabSelected = 0xff1b7a3d;
inline constexpr QRgb onTabSelected = 0xffffffff;

// The day's four figures.
inline constexpr QRgb kpiBooked = 0xff1b7a3d;
inline constexpr QRgb kpiInPlay = 0xff16a34a;
inline constexpr QRgb kpiFreeCourts = 0xff4a6654;
inline constexpr QRgb kpiNext = 0xfff5a300;

// The icon of an empty view.
inline constexpr QRgb emptyStateIcon = 0xff8fa69b;

} // namespace theme::bookings
