#pragma once

#include "core/theme/shared_shades.h"
#include "core/theme/theme_tokens.h"

// The colours of a player's page: what each tile, mark and star means.
namespace theme::player {

// The category, the city ranking, the club's own figures, podium places.
inline constexpr QRgb brand = colors::primary;
// The global ranking, matches and tournaments elsewhere, results without a podium.
inline constexpr QRgb neutral = colors::secondaryText;
// The level, tournaments in the club, a first place and the stars.
inline constexpr QRgb level = colors::secondary;
// The reputation and tournaments in other clubs.
inline constexpr QRgb reputation = shades::live;
inline constexpr QRgb noShows = colors::error;
inline constexpr QRgb lateCancellations = shades::amber;
// The cards' shadow: navy at about 7 %.
inline constexpr QRgb cardShadow = 0x110b2b5c;

// A tile is its colour at this opacity behind its figures; a mark's square or pill is stronger.
inline constexpr double tileTint = 0.08;
inline constexpr double markTint = 0.12;
// A star not earned is the stars' colour at this opacity.
inline constexpr double emptyStarOpacity = 0.4;

} // namespace theme::player
