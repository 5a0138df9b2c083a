#include "screens/bookings/views/agenda_dashed_border.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cmath>

namespace {
constexpr double dashLength = 6;
constexpr double patternLength = 10;
} // namespace

QColor AgendaDashedBorder::strokeColor() const {
  QColor stroke = color;
  stroke.setAlphaF(float(opacity.value_or(hasConflict ? 0.5 : 0.4)));
  return stroke;
}

void AgendaDashedBorder::paint(QPainter &painter, const QRectF &area) const {
  if (area.isEmpty() || strokeWidth <= 0) {
    return;
  }
  // The pen's own dashes walk the outline as the pattern asks, far cheaper than cutting the
  // path into pieces; its pattern is counted in pen widths and starts `offset` before the start.
  const double first =
      std::fmod(std::fmod(dashOffset, patternLength) + patternLength, patternLength);
  QPen pen(strokeColor(), strokeWidth);
  pen.setCapStyle(Qt::FlatCap);
  pen.setDashPattern({dashLength / strokeWidth, (patternLength - dashLength) / strokeWidth});
  pen.setDashOffset((patternLength - first) / strokeWidth);
  const double inset = strokeWidth / 2;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(area.adjusted(inset, inset, -inset, -inset), radius, radius);
  painter.restore();
}
