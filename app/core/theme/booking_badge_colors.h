#pragma once

#include "core/theme/shared_shades.h"
#include "core/theme/theme_tokens.h"

// The colours of a booking's vocabularies wherever a booking is shown: they tell its state, its
// deposit and where it came from, so every view uses the same ones.
namespace theme::bookingBadges {

// Booking status.
inline constexpr QRgb booked = shades::live;
inline constexpr QRgb cancelled = colors::error;
inline constexpr QRgb completed = colors::secondaryText;
inline constexpr QRgb noShow = shades::amber;

// Deposit status.
inline constexpr QRgb depositPaid = shades::live;
inline constexpr QRgb depositPending = shades::amber;
inline constexpr QRgb depositRefunded = colors::secondaryText;
inline constexpr QRgb depositForfeited = colors::navy;

// Where the booking came from.
inline constexpr QRgb originManual = shades::orange;
inline constexpr QRgb originFixedSlot = colors::navy;
inline constexpr QRgb originApp = colors::primary;

// A value the panel does not know yet is shown as it comes, in grey.
inline constexpr QRgb unknown = colors::hint;

// How strongly a pill is tinted with its colour.
inline constexpr double pillTint = 0.12;

// The compact tile: its card, the side bar and time range of a booking in play, the time range
// otherwise, and the court a booking has no colour for.
inline constexpr QRgb tileCard = colors::surface;
inline constexpr QRgb tileBorder = shades::lightLine;
inline constexpr QRgb tilePressed = shades::withAlphaByte(colors::primary, 0x14);
inline constexpr QRgb tileInPlay = shades::live;
inline constexpr QRgb tileTime = colors::onSurface;
inline constexpr QRgb tileCourtIcon = colors::hint;
inline constexpr QRgb defaultAccent = colors::primary;

// The context menu's "Cancelar".
inline constexpr QRgb menuCancel = colors::error;

} // namespace theme::bookingBadges
