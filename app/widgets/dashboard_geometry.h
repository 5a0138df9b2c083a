#pragma once

#include "widgets/dashboard_style.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

// The arithmetic of the dashboard figures, apart from their painting so that it can be checked
// on its own.
namespace dashboard {

// How a change reads: no change, a change for the better, or one for the worse.
enum class TrendState { neutral, good, bad };
// What the badge shows before its text: "=" for no change, else an arrow up or down.
enum class TrendGlyph { equal, up, down };

using NumberFormatter = std::function<QString(double)>;

TrendState trendStateOf(double change, bool riseIsGood);
TrendGlyph trendGlyphOf(double change);
// The formatter applied to the size of the change, then a space and the suffix when one is
// given.
QString trendText(double change, const NumberFormatter &formatter, const QString &suffix);
// The number with no decimals and "%": the formatter of the hero's badge and the default one.
QString wholePercent(double value);

// A fraction held to 0..1; anything that is not a number counts as 0.
double clampFraction(double value);
// The fraction as a whole percentage: 1.2 gives "120%". Not clamped: clamp first where the
// label must not pass 100.
QString percentLabel(double fraction);
// Rounded to one decimal, halves away from zero.
double roundToOneDecimal(double value);

// Where the sparkline's points lie in a box of the given size: the last one at the right edge,
// the largest value 8 pixels below the top, zero 6 pixels above the bottom.
QList<QPointF> sparklinePoints(const QList<double> &values, QSizeF box);

// The part of a track that a fill of `value` (clamped to 0..1) covers, from the left.
QRectF fillRect(const QRectF &track, double value);

// The span of a ring's arc in sixteenths of a degree, clockwise from the top (negative), for a
// fill of `value` clamped to 0..1.
int ringSpan(double value);

// The pixel size of a ring's centre label for a ring of that side.
double ringLabelPixelSize(double side);

// The size at which a text `widthAtBase` wide at `basePixelSize` fits into `available`, never
// above the base nor below `minimum`.
double fitPixelSize(double basePixelSize, double widthAtBase, double available, double minimum);

// Where a court's row puts its name, its bar and its percentage.
struct OccupancyRowRects {
  QRectF name;
  QRectF bar;
  QRectF percent;
};
OccupancyRowRects occupancyRowRects(QSizeF size, const OccupancyRowMetrics &metrics);

} // namespace dashboard
