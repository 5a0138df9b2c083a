/*
 * Reads a club's brand colours from text and gives each colour role of a story its colour.
 * Building a palette fills all five roles, and the lookup has its own defaults for a palette that
 * lacks one.
 */
#include "screens/tournaments/stories/story_palette.h"

#include "core/theme/tournament_colors.h"

namespace {

using namespace theme::tournament::story;

constexpr double mutedMix = 0.55;

// Goes 55% of the way and drops the fraction: from 10 to 21 gives 16.05, so 16.
int mixed(int from, int to) {
  return int(from + (to - from) * mutedMix);
}

} // namespace

std::optional<QColor> readBrandColor(const QString &text) {
  QString digits = text.trimmed();
  if (digits.startsWith(QLatin1Char('#'))) {
    digits.remove(0, 1);
  }
  if (digits.size() == 6) {
    // Six digits carry no alpha, so the colour is made opaque: "102030" becomes "FF102030".
    digits.prepend(QStringLiteral("FF"));
  }
  // Signs are refused here, before the number parser could take them as part of the number.
  if (digits.isEmpty() || digits.startsWith(QLatin1Char('+')) ||
      digits.startsWith(QLatin1Char('-'))) {
    return std::nullopt;
  }
  bool ok = false;
  const qulonglong value = digits.toULongLong(&ok, 16);
  if (!ok) {
    return std::nullopt;
  }
  // fromRgba keeps the alpha byte, which the QColor constructor taking a QRgb would ignore.
  return QColor::fromRgba(QRgb(value & 0xffffffffULL));
}

StoryPalette paletteFromBrandColors(const QStringList &brandColors) {
  QList<QColor> read;
  for (const QString &text : brandColors) {
    // Unreadable text takes no place: after "x", a valid "#102030" is still the primary colour.
    if (const std::optional<QColor> colour = readBrandColor(text)) {
      read << *colour;
    }
  }
  const auto nth = [&read](int index, QRgb fallback) {
    return index < read.size() ? read.at(index) : QColor::fromRgba(fallback);
  };
  StoryPalette palette;
  palette.insert(ColorRole::primary, nth(0, defaultPrimary));
  palette.insert(ColorRole::secondary, nth(1, defaultSecondary));
  palette.insert(ColorRole::dark, nth(2, defaultDark));
  palette.insert(ColorRole::light, nth(3, defaultLight));
  const QColor primary = palette.value(ColorRole::primary);
  const QColor light = palette.value(ColorRole::light);
  QColor muted;
  // Alpha is mixed like the other channels, so two opaque colours give an opaque muted one.
  muted.setRgb(mixed(primary.red(), light.red()), mixed(primary.green(), light.green()),
               mixed(primary.blue(), light.blue()), mixed(primary.alpha(), light.alpha()));
  palette.insert(ColorRole::muted, muted);
  return palette;
}

QColor storyColorFor(const StoryPalette &palette, ColorRole role) {
  const auto found = palette.constFind(role);
  if (found != palette.constEnd()) {
    return *found;
  }
  switch (role) {
  case ColorRole::primary:
    return QColor::fromRgba(defaultPrimary);
  case ColorRole::secondary:
    return QColor::fromRgba(defaultSecondary);
  case ColorRole::dark:
    return QColor::fromRgba(defaultDark);
  case ColorRole::light:
    return QColor::fromRgba(defaultLight);
  case ColorRole::muted:
    return QColor::fromRgba(fallbackMuted);
  }
  return QColor::fromRgba(defaultPrimary);
}
