#pragma once

#include "core/theme/shared_shades.h"
#include "core/theme/theme_tokens.h"

#include <array>

// The colours of a tournament's page: one for each status of a tournament, and those of its
// progress card.
namespace theme::tournament {

// "draft", and a status the panel does not know.
inline constexpr QRgb draft = colors::hint;
inline constexpr QRgb open = colors::primary;
inline constexpr QRgb scheduled = shades::orange;
inline constexpr QRgb inProgress = shades::live;
inline constexpr QRgb finished = 0xff93c5fd;
inline constexpr QRgb cancelled = colors::error;

// The progress card's tiles: every match, those played, those still to play.
inline constexpr QRgb totalMatches = colors::onSurface;
inline constexpr QRgb playedMatches = shades::live;
inline constexpr QRgb pendingMatches = shades::orange;
// The bar of the part played, over the page's background.
inline constexpr QRgb progressFill = shades::deepGreen;
inline constexpr QRgb progressTrack = colors::pageBackground;
// The placement badge of a prize.
inline constexpr QRgb prizeBadge = shades::amber;
// The accents a TV board can be shown in; the first is the board's own.
inline constexpr QRgb tvMint = 0xff6be8b4;
inline constexpr QRgb tvSkyBlue = 0xff5ab0ff;
inline constexpr QRgb tvCoral = 0xffff8a6b;
inline constexpr QRgb tvLime = 0xffc8ee47;

// One colour a registered pair or player, by its place in the list modulo 8: the accents with
// the deeper green first.
inline constexpr std::array<QRgb, 8> registrationPalette{
    shades::deepGreen, shades::blue, shades::purple,  shades::rose,
    shades::orange,    shades::cyan, shades::emerald, shades::deepAmber};
// A registration's status: registered, waiting for a partner, cancelled, excluded, and any
// other.
inline constexpr QRgb registered = shades::live;
inline constexpr QRgb lookingForPartner = shades::amber;
inline constexpr QRgb registrationCancelled = colors::error;
inline constexpr QRgb excluded = colors::hint;
inline constexpr QRgb otherRegistrationStatus = colors::secondaryText;

// A story's palette where the club has not chosen its brand colours, and the muted tone when
// none can be mixed.
namespace story {
inline constexpr QRgb defaultPrimary = 0xff0f4c2a;
inline constexpr QRgb defaultSecondary = 0xffb5e853;
inline constexpr QRgb defaultDark = 0xff06180d;
inline constexpr QRgb defaultLight = 0xfff5f2ec;
inline constexpr QRgb fallbackMuted = 0xffa8c4ac;
} // namespace story

} // namespace theme::tournament
