#pragma once

#include "widgets/dashboard_style.h"

#include <QColor>
#include <QWidget>

class QPainter;

struct CupoRingValues {
  // Places taken over places offered.
  double value = 0;
  QString label;
  QColor color = theme::color(theme::colors::positive);
};

// A square with a ring filled to the places taken (clamped to 0..1) and a label in its centre
// at 0.27 of its side.
class CupoRing : public QWidget {
  Q_OBJECT
  Q_PROPERTY(double fraction READ fraction)
public:
  explicit CupoRing(const CupoRingValues &values = {},
                    const CupoRingMetrics &metrics = CupoRingMetrics(), QWidget *parent = nullptr);

  void setValues(const CupoRingValues &values);
  const CupoRingValues &values() const { return values_; }
  double fraction() const;
  // The span of the painted arc in sixteenths of a degree (negative: clockwise).
  int arcSpan() const;
  double labelPixelSize() const;

  // Draws a ring with its label into `box` (its largest square), as the widget draws itself, for
  // a list that paints its rows.
  static void paint(QPainter &p, const QRectF &box, const CupoRingValues &values,
                    const CupoRingMetrics &metrics);

  QSize sizeHint() const override { return {metrics_.size, metrics_.size}; }
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  CupoRingValues values_;
  CupoRingMetrics metrics_;
};
