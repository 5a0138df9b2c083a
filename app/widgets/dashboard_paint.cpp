/*
 * Paints the basic shapes of the dashboard figures, saving and restoring the painter around each
 * so that the caller's pen, brush and hints survive.
 */
#include "widgets/dashboard_paint.h"

#include "widgets/dashboard_geometry.h"

#include <QPainter>

namespace dashboard {

void paintRing(QPainter &p, const QRectF &box, double value, double stroke, const QColor &color,
               const QColor &track) {
  const double side = qMin(box.width(), box.height());
  // A pen is centred on its outline, so the ring moves in by half the stroke. A box of 96 with a
  // stroke of 9 gives an ellipse of 87 at 4.5, whose outer edge touches the box.
  const double inset = stroke / 2;
  const QRectF ring(box.center().x() - side / 2 + inset, box.center().y() - side / 2 + inset,
                    side - stroke, side - stroke);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(track, stroke));
  p.drawEllipse(ring);
  const int span = ringSpan(value);
  // With round caps even an empty arc could leave a dot at the top, so nothing is drawn for zero.
  if (span != 0) {
    p.setPen(QPen(color, stroke, Qt::SolidLine, Qt::RoundCap));
    // Qt counts angles in sixteenths of a degree, and negative spans run clockwise. A full turn is
    // -5760 and is drawn as an ellipse, without caps meeting at the top.
    if (span <= -360 * 16) {
      p.drawEllipse(ring);
    } else {
      p.drawArc(ring, 90 * 16, span);
    }
  }
  p.restore();
}

void paintPill(QPainter &p, const QRectF &box, const QColor &fill) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  const double radius = box.height() / 2;
  p.drawRoundedRect(box, radius, radius);
  p.restore();
}

} // namespace dashboard
