/*
 * Turns dashboard values into texts, colours' states and coordinates without painting anything.
 * The functions keep no state, and the ring and bar fills share clampFraction, so they agree on
 * values outside 0 to 1.
 */
#include "widgets/dashboard_geometry.h"

#include <QtMath>

namespace dashboard {

namespace {
// Margins of the sparkline inside its box: the top point keeps room for its dot, the bottom
// one for the line's width above the filled area's edge.
constexpr double sparkTop = 8;
constexpr double sparkBottom = 6;
constexpr double ringLabelRatio = 0.27;
} // namespace

TrendState trendStateOf(double change, bool riseIsGood) {
  if (change == 0) {
    return TrendState::neutral;
  }
  // A fall counts as good when a rise is not: a change of -3 with riseIsGood false compares false
  // with false and gives good.
  return (change > 0) == riseIsGood ? TrendState::good : TrendState::bad;
}

TrendGlyph trendGlyphOf(double change) {
  if (change == 0) {
    return TrendGlyph::equal;
  }
  return change > 0 ? TrendGlyph::up : TrendGlyph::down;
}

QString trendText(double change, const NumberFormatter &formatter, const QString &suffix) {
  // The sign is dropped because the glyph carries the direction: -12.4 becomes "12%" when no
  // formatter is set.
  QString text = formatter ? formatter(qAbs(change)) : wholePercent(qAbs(change));
  if (!suffix.isEmpty()) {
    text += QLatin1Char(' ') + suffix;
  }
  return text;
}

QString wholePercent(double value) {
  return QString::number(qRound64(value)) + QLatin1Char('%');
}

double clampFraction(double value) {
  // NaN is caught first, since comparisons with it are false and qBound could not be relied on.
  if (qIsNaN(value)) {
    return 0;
  }
  return qBound(0.0, value, 1.0);
}

QString percentLabel(double fraction) {
  // Infinity is caught as well as NaN, so a division by zero reads "0%" instead of reaching the
  // integer rounding.
  if (!qIsFinite(fraction)) {
    return QStringLiteral("0%");
  }
  return wholePercent(fraction * 100);
}

double roundToOneDecimal(double value) {
  return double(qRound64(value * 10)) / 10;
}

QList<QPointF> sparklinePoints(const QList<double> &values, QSizeF box) {
  QList<QPointF> points;
  const qsizetype n = values.size();
  if (n == 0) {
    return points;
  }
  double largest = values.first();
  for (double v : values) {
    largest = qMax(largest, v);
  }
  const double w = box.width();
  const double h = box.height();
  points.reserve(n);
  for (qsizetype i = 0; i < n; ++i) {
    const double x = n == 1 ? w : double(i) * w / double(n - 1);
    // Values 0, 5 and 10 in a box 40 high lie at 34, 21 and 8. When no value is above zero, the
    // line runs flat at the bottom margin, which also avoids dividing by zero.
    const double y = largest > 0
                         ? sparkTop + (1 - values.at(i) / largest) * (h - sparkTop - sparkBottom)
                         : h - sparkBottom;
    points.append(QPointF(x, y));
  }
  return points;
}

QRectF fillRect(const QRectF &track, double value) {
  QRectF fill = track;
  fill.setWidth(track.width() * clampFraction(value));
  return fill;
}

int ringSpan(double value) {
  // A quarter fill gives -(0.25 * 5760) = -1440.
  return -qRound(clampFraction(value) * 360 * 16);
}

double ringLabelPixelSize(double side) {
  return side * ringLabelRatio;
}

double fitPixelSize(double basePixelSize, double widthAtBase, double available, double minimum) {
  if (widthAtBase <= available || widthAtBase <= 0) {
    return basePixelSize;
  }
  // A text 100 wide at size 20 with 80 available gets 16. If the minimum is 18 it gets 18 and
  // stays wider than the room.
  return qMax(minimum, basePixelSize * available / widthAtBase);
}

OccupancyRowRects occupancyRowRects(QSizeF size, const OccupancyRowMetrics &metrics) {
  const double h = size.height();
  const double name = qMin<double>(metrics.nameWidth, size.width());
  // The name takes its width first, and the percentage never starts before the name ends. With
  // name 100, percentage 50 and gap 10, a row of 300 puts the bar from 110 to 240; a row of 120
  // leaves it zero width, never negative.
  const double percentLeft = qMax(name, size.width() - metrics.percentWidth);
  const double barLeft = name + metrics.gap;
  const double barRight = qMax(barLeft, percentLeft - metrics.gap);
  const double barTop = (h - metrics.barHeight) / 2;
  return {QRectF(0, 0, name, h), QRectF(barLeft, barTop, barRight - barLeft, metrics.barHeight),
          QRectF(percentLeft, 0, size.width() - percentLeft, h)};
}

} // namespace dashboard
