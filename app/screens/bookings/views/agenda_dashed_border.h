#pragma once

#include <QColor>
#include <QRectF>

#include <optional>

class QPainter;

// The dashed outline of free gaps and of the pending booking: 6-pixel dashes and 4-pixel
// spaces along a rounded rectangle, the pattern shifted by `dashOffset` pixels.
struct AgendaDashedBorder {
  QColor color;
  double dashOffset = 0;
  bool hasConflict = false;
  double strokeWidth = 1;
  // Without one, the outline is half opaque with a conflict and 0.4 without.
  std::optional<double> opacity;
  double radius = 8;

  void paint(QPainter &painter, const QRectF &area) const;
  // The colour the outline is stroked in, its alpha included.
  QColor strokeColor() const;

  friend bool operator==(const AgendaDashedBorder &, const AgendaDashedBorder &) = default;
};
