/*
 * Turns a set of card metrics into a painted box and into the margins that keep a layout inside
 * it. The shadow is painted within the widget itself, so the same shadow room is added to the
 * contents margins and taken off the widget's rectangle to find the card. Changing the metrics has
 * to go through the setter, which keeps margins and painting in step.
 */
#include "widgets/card_frame.h"

#include <QPainter>
#include <QPainterPath>

CardMetrics CardMetrics::section(int padding) {
  CardMetrics m;
  m.radius = theme::radii::sectionCard;
  m.shadowOffsetY = 4;
  m.shadowBlur = 12;
  m.padding = QMargins(padding, padding, padding, padding);
  return m;
}

CardMetrics CardMetrics::emptyState() {
  CardMetrics m;
  m.radius = theme::radii::emptyStateCard;
  m.shadowOffsetY = 6;
  m.shadowBlur = 16;
  m.padding = QMargins(28, 36, 28, 36);
  return m;
}

CardFrame::CardFrame(const CardMetrics &metrics, QWidget *parent) : QFrame(parent) {
  setObjectName(QStringLiteral("cardFrame"));
  setMetrics(metrics);
}

void CardFrame::setMetrics(const CardMetrics &metrics) {
  metrics_ = metrics;
  setContentsMargins(metrics_.padding + shadowRoom());
  update();
}

QMargins CardFrame::shadowRoom() const {
  if (metrics_.shadowBlur <= 0) {
    return {};
  }
  // Half the blur, rounded up, with the offset moving room from top to bottom. Blur 12 and offset
  // 4 give 6 at the sides, 2 above and 10 below.
  const int blur = (metrics_.shadowBlur + 1) / 2;
  return QMargins(blur, qMax(0, blur - metrics_.shadowOffsetY), blur,
                  blur + metrics_.shadowOffsetY);
}

QRect CardFrame::cardRect() const {
  return rect().marginsRemoved(shadowRoom());
}

void CardFrame::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset centres a 1-pixel outline on whole pixels, which keeps it sharp.
  const QRectF card = QRectF(cardRect()).adjusted(0.5, 0.5, -0.5, -0.5);

  // A soft shadow from stacked, slightly larger and fainter rounded rectangles: close enough
  // to a blur at these low opacities, and cheap to paint on every frame.
  if (metrics_.shadowBlur > 0 && metrics_.shadowColor.alpha() > 0) {
    const int steps = qMax(1, metrics_.shadowBlur / 2);
    QColor layer = metrics_.shadowColor;
    const double alpha = metrics_.shadowColor.alphaF() / steps * 1.6;
    p.setPen(Qt::NoPen);
    for (int i = steps; i >= 1; --i) {
      layer.setAlphaF(float(qMin(1.0, alpha)));
      p.setBrush(layer);
      // With blur 12 there are 6 steps, so the growth runs from 4 down to -1, inside the 6 pixels
      // kept at the sides.
      const double grow = i * double(metrics_.shadowBlur) / (2.0 * steps) - 2;
      const QRectF r =
          card.translated(0, metrics_.shadowOffsetY).adjusted(-grow, -grow, grow, grow);
      p.drawRoundedRect(r, metrics_.radius + grow, metrics_.radius + grow);
    }
  }

  p.setBrush(metrics_.background);
  if (metrics_.borderWidth > 0) {
    p.setPen(QPen(metrics_.border, metrics_.borderWidth));
  } else {
    p.setPen(Qt::NoPen);
  }
  p.drawRoundedRect(card, metrics_.radius, metrics_.radius);
}
