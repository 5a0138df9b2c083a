/*
 * Draws an occupancy ring with a centred label, both as a widget and through the static paint for
 * other painters. The widget keeps the value as given; the dashboard helpers clamp it when the
 * fill is read.
 */
#include "widgets/cupo_ring.h"

#include "widgets/dashboard_geometry.h"
#include "widgets/dashboard_paint.h"

#include <QPainter>

CupoRing::CupoRing(const CupoRingValues &values, const CupoRingMetrics &metrics, QWidget *parent)
    : QWidget(parent), metrics_(metrics) {
  setObjectName(QStringLiteral("cupoRing"));
  setFixedSize(metrics_.size, metrics_.size);
  setValues(values);
}

void CupoRing::setValues(const CupoRingValues &values) {
  values_ = values;
  // The label doubles as the accessible name, so it must be renewed along with the values.
  setAccessibleName(values_.label);
  update();
}

double CupoRing::fraction() const {
  return dashboard::clampFraction(values_.value);
}

int CupoRing::arcSpan() const {
  return dashboard::ringSpan(values_.value);
}

double CupoRing::labelPixelSize() const {
  return dashboard::ringLabelPixelSize(metrics_.size);
}

void CupoRing::paint(QPainter &p, const QRectF &box, const CupoRingValues &values,
                     const CupoRingMetrics &metrics) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  dashboard::paintRing(p, box, values.value, metrics.stroke, values.color, metrics.track);
  QFont font = theme::font(theme::TextStyle::labelLarge);
  // The label is sized from metrics.size, not from the box, so a caller should pass metrics that
  // match its box. A size of 64 gives 17.28, rounded to 17; the floor of 1 is there because QFont
  // rejects a pixel size of 0.
  font.setPixelSize(qMax(1, qRound(dashboard::ringLabelPixelSize(metrics.size))));
  font.setWeight(QFont::ExtraBold);
  p.setFont(font);
  p.setPen(theme::color(theme::colors::onSurface));
  p.drawText(box, Qt::AlignCenter, values.label);
  p.restore();
}

void CupoRing::paintEvent(QPaintEvent *) {
  QPainter p(this);
  paint(p, QRectF(0, 0, metrics_.size, metrics_.size), values_, metrics_);
}
