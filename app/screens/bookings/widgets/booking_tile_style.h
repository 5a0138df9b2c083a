#pragma once

#include "core/theme/booking_badge_colors.h"
#include "widgets/dashboard_style.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <utility>

// Sizes of a booking's badges, compact tile and menu that the theme does not name.
namespace booking_tile_style {
// The origin chip's text, in pixels.
inline constexpr int originChipPixelSize = 10;
// The tile's side bar and its column of times.
inline constexpr int sideBar = 3;
inline constexpr int timeColumn = 92;
// The room between consecutive tiles.
inline constexpr int tileSpacing = 4;
// The icon before the court's name and the icons of the menu's items.
inline constexpr int courtIcon = 12;
inline constexpr int menuIcon = 18;

// What a badge or chip shows for one value of its vocabulary.
struct Look {
  QString label;
  QRgb color;
};

// A vocabulary: what each known value shows.
using Vocabulary = QList<std::pair<QString, Look>>;

// The look of `value` in the vocabulary (exact, case-sensitive), or the fallback.
inline Look resolve(const QString &value, const Vocabulary &vocabulary, const Look &fallback) {
  for (const auto &[known, look] : vocabulary) {
    if (value == known) {
      return look;
    }
  }
  return fallback;
}

// The pill of the status and deposit badges.
inline StatusBadgeMetrics pillMetrics() {
  StatusBadgeMetrics metrics;
  metrics.tint = theme::bookingBadges::pillTint;
  return metrics;
}
} // namespace booking_tile_style
