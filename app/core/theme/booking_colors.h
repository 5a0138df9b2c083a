#pragma once

#include "core/theme/shared_shades.h"
#include "core/theme/theme_tokens.h"

#include <array>

// The colours of the bookings hub. They tell courts and figures apart and carry no state.
namespace theme::bookings {

// One colour per court, by the court's place in the list a view is given (modulo 8); a
// booking whose court has no colour takes the first.
inline constexpr std::array<QRgb, 8> courtPalette = shades::accentPalette;

// The selected view tab and range pill: filled in the brand green with white text.
inline constexpr QRgb tabSelected = colors::primary;
inline constexpr QRgb onTabSelected = colors::onPrimary;

// The day's four figures.
inline constexpr QRgb kpiBooked = colors::primary;
inline constexpr QRgb kpiInPlay = shades::live;
inline constexpr QRgb kpiFreeCourts = colors::secondaryText;
inline constexpr QRgb kpiNext = shades::orange;

// The icon of an empty view.
inline constexpr QRgb emptyStateIcon = colors::hint;

// The agenda's day grids.
inline constexpr QRgb gridHeader = colors::surface;
inline constexpr QRgb gridLine = shades::lightLine;
inline constexpr QRgb gridBand = 0xfff6f9f7;
inline constexpr QRgb gridAxisText = colors::hint;
inline constexpr QRgb onCourtPill = colors::onPrimary;
inline constexpr QRgb nowLine = colors::error;
inline constexpr QRgb onNowLine = colors::onPrimary;
// Free gaps: a dashed outline with a "+" and "Libre".
inline constexpr QRgb freeGap = colors::hint;
// The pending booking: green while it fits, red when it overlaps a booking.
inline constexpr QRgb ghostFree = colors::primary;
inline constexpr QRgb ghostConflict = colors::error;
// Booking blocks and rows.
inline constexpr QRgb blockFill = colors::surface;
inline constexpr QRgb blockTitle = colors::onSurface;
inline constexpr QRgb blockTime = 0xff5b7269;
inline constexpr QRgb inPlay = shades::live;
inline constexpr QRgb onInPlay = colors::onPrimary;
inline constexpr QRgb tournamentAccent = 0xffd4a017;
inline constexpr QRgb tournamentFillFrom = 0xfffff8e1;
inline constexpr QRgb tournamentFillTo = 0xffffecb3;
inline constexpr QRgb tournamentTitle = 0xffa9760a;
inline constexpr QRgb tournamentTime = 0xffb8821a;
// The day summary beside the grid.
inline constexpr QRgb railBooked = colors::primary;
inline constexpr QRgb railFree = shades::orange;
// The court filter chips: "Todas" and a chip that is not chosen.
inline constexpr QRgb filterAll = colors::navy;
inline constexpr QRgb filterIdleFill = shades::withAlphaByte(colors::surface, 0);
inline constexpr QRgb filterBorder = colors::outline;
inline constexpr QRgb filterIdle = colors::secondaryText;
inline constexpr QRgb onFilterSelected = colors::onPrimary;
// A list row: its light border when not in play.
inline constexpr QRgb rowBorder = shades::lightLine;

} // namespace theme::bookings
