#pragma once

#include "core/theme/theme_tokens.h"

#include <QtGlobal>

#include <array>

// Shades that several areas' colours share but the tokens do not name, so that each is written
// once.
namespace theme::shades {

// Something happening now: a booking or a court in play, a paid deposit, a saved court.
inline constexpr QRgb live = 0xff16a34a;
// Something waiting on someone: a no-show, a deposit still owed, a warning.
inline constexpr QRgb amber = 0xfff59e0b;
// The warm accent of manual bookings, tournaments, the next booking and free places.
inline constexpr QRgb orange = 0xfff5a300;
// A cool accent beside the brand's: a court's colour, a chart's series, an order ready.
inline constexpr QRgb blue = 0xff2563eb;
// The deeper green of units that came in, a played bar and a sorted column.
inline constexpr QRgb deepGreen = 0xff15803d;
// The deeper amber of a warning and of stock running low.
inline constexpr QRgb deepAmber = 0xffd97706;
// The other accents that tell courts, series and pairs apart.
inline constexpr QRgb purple = 0xff9333ea;
inline constexpr QRgb rose = 0xffe11d48;
inline constexpr QRgb cyan = 0xff0891b2;
inline constexpr QRgb emerald = 0xff059669;
// Eight accents that tell things apart and carry no state (courts, a chart's series), by the
// thing's place in its list modulo 8.
inline constexpr std::array<QRgb, 8> accentPalette{colors::primary, blue, purple,  rose,
                                                   orange,          cyan, emerald, deepAmber};
// WhatsApp's own light green behind a message the club sent.
inline constexpr QRgb sentMessage = 0xffdcf8c6;
// The light lines of tiles, grids and list rows.
inline constexpr QRgb lightLine = 0xffe3ebe5;
// The medals of the first three places of a ranking.
inline constexpr QRgb medalGold = 0xffffd700;
inline constexpr QRgb medalSilver = 0xffc0c0c0;
inline constexpr QRgb medalBronze = 0xffcd7f32;

// A colour at an opacity given as a byte (0 to 255), for constants.
constexpr QRgb withAlphaByte(QRgb color, unsigned alpha) {
  return (color & 0x00ffffffu) | (alpha << 24);
}

} // namespace theme::shades
