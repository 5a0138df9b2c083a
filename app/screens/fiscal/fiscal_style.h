#pragma once

#include "core/theme/shared_shades.h"
#include "core/theme/theme_tokens.h"

// Colours and sizes of the fiscal pages that the theme does not name.
namespace fiscal_style {
// A document's state: issued, waiting on someone, refused or given up, on its way.
inline constexpr QRgb authorized = theme::shades::live;
inline constexpr QRgb attention = theme::shades::amber;
inline constexpr QRgb failed = theme::colors::error;
inline constexpr QRgb issuing = theme::colors::secondaryText;
// The lines under a document's heading.
inline constexpr QRgb detail = theme::colors::secondaryText;
// The corners of a state's tag and how strongly its colour fills it.
inline constexpr int tagRadius = 8;
inline constexpr double tagTint = 0.12;
} // namespace fiscal_style
