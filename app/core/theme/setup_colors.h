#pragma once

#include <QtGlobal>

// The colours of the club setup that the shared tokens do not name.
namespace theme::setup {

// The mark of something the service already holds, such as a court the club has.
inline constexpr QRgb alreadySaved = 0xff16a34a;

} // namespace theme::setup
