#pragma once

#include "core/theme/shared_shades.h"
#include "core/theme/theme_tokens.h"

// Sizes and colours of the WhatsApp pages that the theme does not name.
namespace whatsapp_style {
// A message of the club or its assistant, on WhatsApp's own light green; the contact's on white;
// both edged in the pale green-grey of the cards.
inline constexpr QRgb outgoingBubble = theme::shades::sentMessage;
inline constexpr QRgb incomingBubble = theme::colors::surface;
inline constexpr QRgb bubbleBorder = theme::colors::outline;
// Round corners but the lower one on the sender's side, nearly square.
inline constexpr double bubbleRadius = 14;
inline constexpr double bubbleTailRadius = 4;
// A bubble takes at most this share of the list's width.
inline constexpr double bubbleWidthShare = 0.78;
inline constexpr int bubblePaddingX = 12;
inline constexpr int bubblePaddingY = 8;
// Between the text and its time, and between two bubbles.
inline constexpr int bubbleTimeGap = 4;
inline constexpr int bubbleSpacing = 6;
// The connect button is never lower than this.
inline constexpr int connectButtonHeight = 44;
// The check of a number connected through Meta.
inline constexpr QRgb connectedCheck = theme::shades::live;
} // namespace whatsapp_style
