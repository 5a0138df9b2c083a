/*
 * Builds the booking detail's part of the application style sheet as one string, combining colours
 * from the theme constants with selectors derived from style roles.
 */
#include "core/theme/booking_style_sheet.h"

#include "core/theme/booking_detail_colors.h"
#include "core/theme/style_role.h"
#include "core/theme/style_sheet.h"
#include "core/theme/theme_tokens.h"

#include <QColor>

QString bookingStyleRules() {
  using namespace theme;
  // Style sheets take text, so a colour becomes "#rrggbb" and its alpha is dropped: 0xff16a34a
  // would give "#16a34a".
  const auto css = [](QRgb role) { return QColor::fromRgba(role).name(QColor::HexRgb); };
  // The single multi-argument call numbers its arguments in order: %1 to %4 are colours, %5 and %6
  // selectors. Adding one in the middle shifts every later placeholder.
  return QStringLiteral(
             "QLabel%5 { font-size: 22px; font-weight: 800; color: %1; }\n"
             "QLabel%6 { font-size: 11px; font-weight: 700; letter-spacing: 0.6px; color: %2; }\n"
             "QPushButton[kind=\"outlined\"][tone=\"error\"] { color: %3; border-color: %3; }\n"
             "QPushButton[kind=\"outlined\"][tone=\"error\"]:hover, "
             "QPushButton[kind=\"outlined\"][tone=\"error\"]:focus { background: %4; }\n")
      .arg(css(bookingDetail::timeRange), css(bookingDetail::sectionTitle), css(colors::error),
           css(colors::errorTint), roleSelector(StyleRole::bookingTimeRange),
           roleSelector(StyleRole::bookingSectionTitle));
}
