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

// The agenda's day grids.
inline constexpr QRgb gridHeader = 0xffffffff;
inline constexpr QRgb gridLine = 0xffe3ebe5;
inline constexpr QRgb gridBand = 0xfff6f9f7;
inline constexpr QRgb gridAxisText = 0xff8fa69b;
inline constexpr QRgb onCourtPill = 0xffffffff;
inline constexpr QRgb nowLine = 0xffdc2626;
inline constexpr QRgb onNowLine = 0xffffffff;
// Free gaps: a dashed outline with a "+" and "Libre".
inline constexpr QRgb freeGap = 0xff8fa69b;
// The pending booking: green while it fits, red when it overlaps a booking.
inline constexpr QRgb ghostFree = 0xff1b7a3d;
inline constexpr QRgb ghostConflict = 0xffdc2626;
// Booking blocks and rows.
inline constexpr QRgb blockFill = 0xffffffff;
inline constexpr QRgb blockTitle = 0xff0b1b33;
inline constexpr QRgb blockTime = 0xff5b7269;
inline constexpr QRgb inPlay = 0xff16a34a;
inline constexpr QRgb onInPlay = 0xffffffff;
inline constexpr QRgb tournamentAccent = 0xffd4a017;
inline constexpr QRgb tournamentFillFrom = 0xfffff8e1;
inline constexpr QRgb tournamentFillTo = 0xffffecb3;
inline constexpr QRgb tournamentTitle = 0xffa9760a;
inline constexpr QRgb tournamentTime = 0xffb8821a;
// The day summary beside the grid.
inline constexpr QRgb railBooked = 0xff1b7a3d;
inline constexpr QRgb railFree = 0xfff5a300;
// The court filter chips: "Todas" and a chip that is not chosen.
inline constexpr QRgb filterAll = 0xff0b2b5c;
inline constexpr QRgb filterIdleFill = 0x00ffffff;
inline constexpr QRgb filterBorder = 0xffd7e3d7;
inline constexpr QRgb filterIdle = 0xff4a6654;
inline constexpr QRgb onFilterSelected = 0xffffffff;
// A list row: its light border when not in play.
inline constexpr QRgb rowBorder = 0xffe3ebe5;

} // namespace theme::bookings
