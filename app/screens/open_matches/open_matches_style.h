#pragma once

#include "core/theme/shared_shades.h"
#include "core/theme/theme_tokens.h"

// The sizes and colours of the open matches cards and of what adds players to them.
namespace open_matches_style {

inline constexpr int cardHeight = 188;
inline constexpr int gridGap = 12;
inline constexpr int cardPadding = theme::spacing::lg;
inline constexpr int ringSize = 50;
inline constexpr double ringStroke = 6;
inline constexpr int avatarSize = 30;
// Each avatar starts this far right of the previous one, so it covers part of it.
inline constexpr int avatarStep = 22;
inline constexpr int avatarBorder = 2;
inline constexpr int placeIcon = 14;
inline constexpr int badgeHeight = 24;
inline constexpr int badgeDot = 6;
inline constexpr double badgeTint = 0.12;
inline constexpr int buttonHeight = theme::sizes::compactButtonHeight;
inline constexpr int buttonIcon = 18;
inline constexpr int sheetMaxWidth = 640;

// The ring while places are left, and once the match is full (the badge too).
inline constexpr QRgb filling = theme::shades::orange;
inline constexpr QRgb full = theme::shades::live;
// The faces of players and guests, and the one that counts those not shown.
inline constexpr QRgb avatar = theme::colors::primary;
inline constexpr QRgb moreAvatar = theme::colors::hint;

} // namespace open_matches_style
