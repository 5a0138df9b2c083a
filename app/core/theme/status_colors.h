#pragma once

#include "core/theme/shared_shades.h"
#include "core/theme/theme_tokens.h"

// What the day view's colours mean: each state of a court, a transfer, an alert or a tab has
// one, the same in every section.
namespace theme::status {
// The club's accent: section icons, cash figures, match court badges.
inline constexpr QRgb brand = colors::primary;
// Done or in play: a court in play, a confirmed transfer, a tab settled today.
inline constexpr QRgb inPlay = shades::live;
// Needs action now: critical alerts, load errors, the cancelled-booking message.
inline constexpr QRgb alert = colors::error;
// Needs attention: warnings, transfers to verify.
inline constexpr QRgb attention = shades::amber;
// Tournaments and tabs: tournament tags, tab initials, open-tab icons.
inline constexpr QRgb tournament = shades::orange;
// The light yellow behind an open tab's initial.
inline constexpr QRgb tabInitial = colors::secondary;
// Idle or waiting: a free court, a transfer waiting for its proof, captions.
inline constexpr QRgb idle = colors::hint;
// The WhatsApp button while no customer is waiting, and its count badge.
inline constexpr QRgb whatsapp = 0xff25d366;
inline constexpr QRgb whatsappBadge = colors::navy;

// How strongly a state's colour tints the card or pill it fills, and the card's border.
inline constexpr double tintOpacity = 0.12;
inline constexpr double cardTintOpacity = 0.08;
inline constexpr double cardBorderOpacity = 0.35;
} // namespace theme::status
