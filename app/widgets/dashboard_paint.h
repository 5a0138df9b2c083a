#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

// Drawing shared by the dashboard figures.
namespace dashboard {

// A ring centred in `box` (its largest square): the track all round, then the fill of `value`
// (clamped to 0..1) clockwise from the top with round ends.
void paintRing(QPainter &p, const QRectF &box, double value, double stroke, const QColor &color,
               const QColor &track);

// A fully rounded pill filling `box`.
void paintPill(QPainter &p, const QRectF &box, const QColor &fill);

} // namespace dashboard
