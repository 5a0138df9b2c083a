#pragma once

#include "core/theme/shared_shades.h"
#include "core/theme/theme_tokens.h"

#include <array>

// The colours of the statistics page that the shared tokens do not name.
namespace theme::stats {

// One colour a court in the occupancy panel, in the order of the courts by name; a ninth court
// starts over with the first.
inline constexpr std::array<QRgb, 8> courtPalette = shades::accentPalette;

// The accents of the four headline tiles.
inline constexpr QRgb freeSlots = shades::orange;
inline constexpr QRgb autoMatches = shades::live;
inline constexpr QRgb noShows = colors::error;
inline constexpr QRgb ratings = shades::orange;

// The accents of the four player leaderboards.
inline constexpr QRgb mostMatches = colors::primary;
inline constexpr QRgb mostSpent = shades::live;
inline constexpr QRgb mostNoShows = colors::error;
inline constexpr QRgb newPlayers = colors::secondary;
// A leaderboard's figure.
inline constexpr QRgb leaderboardValue = colors::primary;

// The shop's three tiles and the mark of a product to restock.
inline constexpr QRgb shopRevenue = shades::live;
inline constexpr QRgb shopOrders = colors::primary;
inline constexpr QRgb shopAverage = shades::orange;
inline constexpr QRgb restock = shades::amber;

// The bars of how many reviews gave each rating.
inline constexpr QRgb reviewBars = shades::orange;

} // namespace theme::stats
