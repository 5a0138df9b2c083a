/*
 * Paints a ring that either shows a fixed share or turns endlessly, depending on whether a value
 * is set. A looping animation supplies the phase from 0 to 1, and each of its ticks only asks for
 * a repaint. Setting a value, showing and hiding all decide whether that animation runs, so a
 * hidden or determinate ring causes no repaints of its own.
 */
#include "widgets/circular_progress.h"

#include <QPainter>

CircularProgress::CircularProgress(const CircularProgressMetrics &metrics, QWidget *parent)
    : QWidget(parent), metrics_(metrics) {
  setObjectName(QStringLiteral("circularProgress"));
  setAccessibleName(QStringLiteral("Cargando"));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  spin_.setStartValue(0.0);
  spin_.setEndValue(1.0);
  spin_.setDuration(1100);
  spin_.setLoopCount(-1);
  connect(&spin_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void CircularProgress::setValue(std::optional<double> value) {
  value_ = value ? std::optional<double>(qBound(0.0, *value, 1.0)) : std::nullopt;
  updateSpin();
  update();
}

void CircularProgress::setColor(const QColor &color) {
  metrics_.color = color;
  update();
}

void CircularProgress::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  updateSpin();
}

void CircularProgress::hideEvent(QHideEvent *event) {
  QWidget::hideEvent(event);
  spin_.stop();
}

void CircularProgress::updateSpin() {
  // Visibility is checked too, so clearing the value on a hidden ring starts nothing; the show
  // event calls this again.
  if (!value_ && isVisible()) {
    if (spin_.state() != QAbstractAnimation::Running) {
      spin_.start();
    }
  } else {
    spin_.stop();
  }
}

void CircularProgress::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double side = qMin(width(), height());
  // The pen straddles the ring's line, so half of it must fit inside the edge: diameter 20 and
  // stroke 2.5 leave a ring 16.5 wide.
  const double inset = metrics_.stroke / 2 + 0.5;
  const QRectF ring((width() - side) / 2 + inset, (height() - side) / 2 + inset, side - 2 * inset,
                    side - 2 * inset);
  if (metrics_.track.alpha() > 0) {
    p.setPen(QPen(metrics_.track, metrics_.stroke));
    p.drawEllipse(ring);
  }
  QPen pen(metrics_.color, metrics_.stroke, Qt::SolidLine, Qt::RoundCap);
  p.setPen(pen);
  if (value_) {
    // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock. This
    // starts at the top and runs clockwise: 0.25 gives -1440, a quarter turn.
    p.drawArc(ring, 90 * 16, -int(*value_ * 360 * 16));
    return;
  }
  const double t = spin_.currentValue().toDouble();
  // The arc grows and shrinks while it turns, like the toolkit's indeterminate ring.
  const double sweep = 40 + 230 * (t < 0.5 ? t * 2 : (1 - t) * 2);
  // Two whole clockwise turns per loop, so the end meets the start without a jump. The sweep is 40
  // degrees at both ends and 270 halfway.
  const double start = -t * 720;
  p.drawArc(ring, int(start * 16), int(sweep * 16));
}
