#pragma once

#include "core/theme/shared_shades.h"
#include "core/theme/theme_tokens.h"

#include <QRgb>

// The ranking's own looks, which the theme does not name.
namespace rankings_style {
inline constexpr int pageMaxWidth = 900;
// The medals of the first three places.
inline constexpr QRgb gold = theme::shades::medalGold;
inline constexpr QRgb silver = theme::shades::medalSilver;
inline constexpr QRgb bronze = theme::shades::medalBronze;
// The explanation card: amber, tinted behind and stronger on its border.
inline constexpr QRgb infoAmber = theme::colors::secondary;
inline constexpr double infoTint = 0.12;
inline constexpr double infoBorder = 0.40;
inline constexpr int infoRadius = 14;
// A row: its corners, the disc of its position and the room below it.
inline constexpr int tileRadius = 12;
inline constexpr int positionDisc = 34;
inline constexpr int tileHeight = 62;
inline constexpr int tileGap = 8;
// The podium: the discs of the first place and of the others, the place badge, the ring.
inline constexpr int firstDisc = 68;
inline constexpr int otherDisc = 54;
inline constexpr int placeBadge = 22;
inline constexpr int medalRing = 3;
inline constexpr int podiumGap = 16;
inline constexpr double initialScale = 0.38;
inline constexpr double discTint = 0.12;
// The filters: each row of chips and the room between them.
inline constexpr int chipRowHeight = 36;
} // namespace rankings_style
