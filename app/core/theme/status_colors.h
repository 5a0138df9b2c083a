#pragma once

#include "core/theme/theme_tokens.h"

#include <QtGlobal>

// The colours the day view's sections give a state: what is done, what needs action now, what
// needs attention, what waits. The brand green is the club's accent on those sections.
namespace theme::status {

// Section icons, cash figures and the cash chip.
inline constexpr QRgb brand = colors::primary;
// Done or in play: a credited transfer, a court in play.
inline constexpr QRgb success = 0xff16a34a;
// Needs action now: critical alerts, a cap passed.
inline constexpr QRgb alert = colors::error;
// Needs attention: warnings, transfers to verify.
inline constexpr QRgb warning = 0xfff59e0b;
// Idle or waiting: a transfer waiting for its proof, captions.
inline constexpr QRgb idle = colors::hint;

// How strongly a state's colour tints the card or pill it fills, and the card's border.
inline constexpr double tintOpacity = 0.12;
inline constexpr double cardTintOpacity = 0.08;
inline constexpr double cardBorderOpacity = 0.35;

} // namespace theme::status
