#pragma once

#include "core/theme/shared_shades.h"
#include "core/theme/theme_tokens.h"

// The colours of the club setup that the shared tokens do not name.
namespace theme::setup {

// The mark of something the service already holds, such as a court the club has.
inline constexpr QRgb alreadySaved = shades::live;

} // namespace theme::setup
