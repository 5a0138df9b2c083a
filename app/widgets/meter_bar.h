#pragma once

#include "widgets/dashboard_style.h"

#include <QColor>
#include <QWidget>

class QPainter;

// A thin pill-shaped bar: the track across the full width, the fill over `value` (clamped to
// 0..1) of it from the left.
class MeterBar : public QWidget {
  Q_OBJECT
  Q_PROPERTY(double fraction READ fraction)
public:
  MeterBar(double value, const QColor &color, const MeterBarMetrics &metrics = MeterBarMetrics(),
           QWidget *parent = nullptr);

  void setValue(double value, const QColor &color);
  double value() const { return value_; }
  // The part drawn filled, 0 to 1.
  double fraction() const;
  QColor color() const { return color_; }
  QRectF trackRect() const;
  QRectF fillRect() const;

  // Draws a bar over `track` as the widget draws itself, for a list that paints its rows.
  static void paint(QPainter &p, const QRectF &track, double value, const QColor &color,
                    const MeterBarMetrics &metrics);

  QSize sizeHint() const override { return {120, metrics_.height}; }
  QSize minimumSizeHint() const override { return {metrics_.height, metrics_.height}; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  double value_;
  QColor color_;
  MeterBarMetrics metrics_;
};
