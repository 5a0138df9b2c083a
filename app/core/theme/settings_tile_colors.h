#pragma once

#include "core/theme/theme_tokens.h"

// The accent of each tile of Configuración: the club's green for its own data, and one hue for
// each kind of page, so that a page is found again by its colour.
namespace theme::settingsTiles {

inline constexpr QRgb clubInfo = colors::primary;
inline constexpr QRgb payments = 0xff0e80c9;
inline constexpr QRgb schedule = 0xff6b4fe0;
inline constexpr QRgb closures = colors::error;
inline constexpr QRgb pricing = 0xffc9760a;
inline constexpr QRgb courts = 0xff138a40;
inline constexpr QRgb classes = colors::navy;
inline constexpr QRgb eventHalls = 0xffb0337a;
inline constexpr QRgb fiscal = 0xff4f6376;
inline constexpr QRgb printer = 0xff8a5a33;
inline constexpr QRgb whatsapp = 0xff128c7e;
inline constexpr QRgb conversations = 0xff25a244;

} // namespace theme::settingsTiles
