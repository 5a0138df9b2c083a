/*
 * Draws a pill-shaped track and a coloured pill over part of it. The static paint() does the
 * drawing for the widget and for outside callers alike, so it relies on its arguments alone.
 * value_ keeps the number as given; fraction() clamps it for the accessible name.
 */
#include "widgets/meter_bar.h"

#include "widgets/dashboard_geometry.h"
#include "widgets/dashboard_paint.h"

#include <QPainter>

MeterBar::MeterBar(double value, const QColor &color, const MeterBarMetrics &metrics,
                   QWidget *parent)
    : QWidget(parent), value_(value), color_(color), metrics_(metrics) {
  setObjectName(QStringLiteral("meterBar"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(metrics_.height);
  // Repeats the initialisers in order to set the accessible name as well.
  setValue(value, color);
}

void MeterBar::setValue(double value, const QColor &color) {
  value_ = value;
  color_ = color;
  setAccessibleName(dashboard::percentLabel(fraction()));
  update();
}

double MeterBar::fraction() const {
  return dashboard::clampFraction(value_);
}

QRectF MeterBar::trackRect() const {
  // Centres the bar if the widget is ever taller than it; dividing by 2.0 keeps half pixels.
  return QRectF(0, (height() - metrics_.height) / 2.0, width(), metrics_.height);
}

QRectF MeterBar::fillRect() const {
  return dashboard::fillRect(trackRect(), value_);
}

void MeterBar::paint(QPainter &p, const QRectF &track, double value, const QColor &color,
                     const MeterBarMetrics &metrics) {
  dashboard::paintPill(p, track, metrics.track);
  const QRectF fill = dashboard::fillRect(track, value);
  // An empty fill must be skipped, or the widening below would paint a dot for zero. A fill 2 wide
  // on a bar 6 high becomes a 6 by 6 dot, wider than fillRect() reports.
  if (fill.width() > 0) {
    // A fill narrower than the bar is high still gets round ends: widen it to a dot.
    dashboard::paintPill(p,
                         fill.width() < fill.height()
                             ? QRectF(fill.topLeft(), QSizeF(fill.height(), fill.height()))
                             : fill,
                         color);
  }
}

void MeterBar::paintEvent(QPaintEvent *) {
  QPainter p(this);
  paint(p, trackRect(), value_, color_, metrics_);
}
