/*
 * Shows an average as five icon glyphs in a widget of fixed size. setAverage stores the value,
 * updates the accessible name and asks for a repaint; paintEvent then asks starFill about each
 * position.
 */
#include "widgets/star_row.h"

#include "core/format/date_format.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"

#include <QPainter>

namespace {

constexpr int starCount = 5;
// A star not earned is the stars' colour at this opacity.
constexpr double emptyStarOpacity = 0.4;

} // namespace

StarFill starFill(double average, int index) {
  // For 3.7, stars 0 to 2 are full, star 3 is half because 3.7 is at least 3.5, and star 4 is
  // empty.
  if (average >= index + 1) {
    return StarFill::full;
  }
  return average >= index + 0.5 ? StarFill::half : StarFill::empty;
}

StarRow::StarRow(int starSize, QWidget *parent) : QWidget(parent), starSize_(starSize) {
  setObjectName(QStringLiteral("starRow"));
  setFixedSize(sizeHint());
  // Gives the widget its accessible name before a first average arrives.
  setAverage(0);
}

void StarRow::setAverage(double average) {
  average_ = average;
  setAccessibleName(formatDecimal(average, 1) + QStringLiteral(" de 5 estrellas"));
  update();
}

QSize StarRow::sizeHint() const {
  return {starCount * starSize_, starSize_};
}

void StarRow::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setFont(materialIconFont(starSize_));
  for (int i = 0; i < starCount; ++i) {
    const StarFill fill = starFill(average_, i);
    p.setPen(fill == StarFill::empty ? theme::withAlpha(theme::colors::secondary, emptyStarOpacity)
                                     : theme::color(theme::colors::secondary));
    const QString icon = fill == StarFill::full   ? QStringLiteral("star")
                         : fill == StarFill::half ? QStringLiteral("star_half")
                                                  : QStringLiteral("star_border");
    // Each star has a square of its own: at size 16, star 2 starts at 32.
    p.drawText(QRect(i * starSize_, 0, starSize_, starSize_), Qt::AlignCenter,
               materialIconText(icon));
  }
}
