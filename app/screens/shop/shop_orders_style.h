#pragma once

#include "core/theme/shared_shades.h"
#include "core/theme/theme_tokens.h"

// Colours and sizes of the orders' page that the theme does not name.
namespace shop_orders_style {
// The statuses' colours; a status the panel does not know takes the pending one.
inline constexpr QRgb pending = theme::colors::hint;
inline constexpr QRgb preparing = theme::shades::amber;
inline constexpr QRgb ready = theme::shades::blue;
inline constexpr QRgb delivered = theme::shades::live;
inline constexpr QRgb cancelled = theme::colors::error;

// The list's widest.
inline constexpr int maxWidth = 960;
// The card's padding, the gaps between its lines and blocks, and the room between cards.
inline constexpr int cardPadding = 16;
inline constexpr int lineGap = 4;
inline constexpr int blockGap = 10;
inline constexpr int cardGap = 12;
// The status badge and the buttons of a card.
inline constexpr int badgeHeight = 24;
inline constexpr int badgePadding = 10;
inline constexpr int badgeDot = 8;
inline constexpr int buttonHeight = 36;
inline constexpr int buttonPadding = 14;
inline constexpr int buttonIcon = 18;
inline constexpr double badgeTint = 0.14;
inline constexpr double buttonTint = 0.08;
// The total's type.
inline constexpr int totalPixelSize = 22;
} // namespace shop_orders_style
