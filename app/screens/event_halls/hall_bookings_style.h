/*
 * Colours and measures shared by the bookings list, its card delegate and the rules that choose
 * the deposit chip. Lengths feed both the layout and the painting, so changing one here resizes
 * the row and its contents together.
 */
#pragma once

#include "core/theme/shared_shades.h"
#include "core/theme/theme_tokens.h"

// The hall bookings' own colours and measures.
namespace hall_bookings_style {

inline constexpr QRgb cancelled = theme::colors::error;
inline constexpr QRgb booked = theme::colors::primary;
inline constexpr QRgb total = theme::colors::primary;
inline constexpr QRgb depositPaid = theme::shades::live;
inline constexpr QRgb depositPending = theme::shades::amber;
inline constexpr QRgb noDepositFill = theme::colors::hint;
inline constexpr QRgb noDepositText = theme::colors::secondaryText;
inline constexpr QRgb warning = theme::shades::amber;
// Opacities for backgrounds: the same colour is used solid for the icon or text and faint behind
// it.
inline constexpr double tint = 0.12;
inline constexpr double chipTint = 0.14;

inline constexpr int maxWidth = 860;
inline constexpr int cardPadding = 16;
inline constexpr int cardSpacing = 12;
inline constexpr int tile = 44;
inline constexpr int tileRadius = 12;
inline constexpr int tileIcon = 24;
inline constexpr int chipHeight = 22;
inline constexpr int chipPadding = 10;
inline constexpr int chipPixelSize = 12;
inline constexpr int lineGap = 2;
inline constexpr int blockGap = 10;
inline constexpr int bannerHeight = 36;
inline constexpr int buttonHeight = 36;
inline constexpr int buttonPadding = 12;
inline constexpr int buttonIcon = 18;

} // namespace hall_bookings_style
