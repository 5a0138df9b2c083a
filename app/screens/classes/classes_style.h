#pragma once

#include "core/theme/shared_shades.h"
#include "core/theme/theme_tokens.h"

// The classes area's own colours and measures.
namespace classes_style {

// A session whose places are all taken, and its ring.
inline constexpr QRgb fullSession = theme::shades::live;
// Places still free, and the waiting players.
inline constexpr QRgb freePlaces = theme::shades::orange;
inline constexpr QRgb revenue = theme::colors::primary;

// The tabs' content, centred.
inline constexpr int tabsMaxWidth = 1000;
inline constexpr int detailMaxWidth = 720;

// Below the last row of a list tab, room for its floating button.
inline constexpr int listBottomRoom = 90;

// A session's card in the upcoming list.
inline constexpr int tilePadding = 14;
inline constexpr int tileSide = 16;
inline constexpr int tileGap = 12;
inline constexpr int ringSide = 48;
inline constexpr double ringStroke = 5;
inline constexpr int meterHeight = 8;
inline constexpr int lineGap = 3;
inline constexpr int waitlistIcon = 13;

// A student's row in the students list.
inline constexpr int studentsMaxWidth = 800;
inline constexpr int studentRowGap = 6;
inline constexpr int studentPadding = 14;
inline constexpr int studentAvatar = 40;
inline constexpr double avatarTint = 0.15;
inline constexpr int studentChipHeight = 20;
inline constexpr int studentChipPadding = 8;
inline constexpr int studentChipGap = 6;
inline constexpr int studentChipPixelSize = 11;
// A student's detail.
inline constexpr int headerAvatar = 56;
inline constexpr int headerAvatarPixelSize = 22;
inline constexpr int badgeSide = 36;
inline constexpr int badgeIcon = 20;

} // namespace classes_style
