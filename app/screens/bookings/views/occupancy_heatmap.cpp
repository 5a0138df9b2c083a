/*
 * Lays out and paints a grid of courts by days, with a heading above and a wrapping colour legend
 * below. setInput() stores the data and computes the cells once, and paintEvent() then draws from
 * those stored rectangles and texts. Cell positions do not depend on the widget's width, but the
 * legend's do, so a resize lays out only the legend again. The height likewise follows from the
 * width through the number of legend lines.
 */
#include "screens/bookings/views/occupancy_heatmap.h"

#include "core/format/date_format.h"
#include "core/theme/occupancy_colors.h"
#include "core/theme/theme_tokens.h"
#include "screens/bookings/views/occupancy_style.h"
#include "widgets/painted_parts_accessible.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

namespace {

using namespace occupancy_style;
namespace colors = theme::bookings::occupancy;

// layoutLegend() makes its swatches in this order and paintEvent() pairs them with levels by
// index, so both must keep walking this array.
constexpr std::array<OccupancyLevel, 5> legendOrder{OccupancyLevel::free, OccupancyLevel::low,
                                                    OccupancyLevel::medium, OccupancyLevel::high,
                                                    OccupancyLevel::full};

// The level's numeric value is the index into the theme's table, so the table must follow the
// order of the enumerators.
QColor levelColor(OccupancyLevel level) {
  const colors::LevelColor entry = colors::levels.at(std::size_t(level));
  QColor color = QColor::fromRgba(entry.color);
  color.setAlphaF(float(entry.opacity));
  return color;
}

QFont sizedFont(theme::TextStyle style, int pixels, QFont::Weight weight) {
  QFont font = theme::font(style);
  font.setPixelSize(pixels);
  font.setWeight(weight);
  return font;
}

QFont weekdayFont() {
  return sizedFont(theme::TextStyle::labelSmall, weekdayPixels, QFont::Medium);
}
QFont dateFont() {
  return sizedFont(theme::TextStyle::labelSmall, datePixels, QFont::Normal);
}
QFont courtFont() {
  return sizedFont(theme::TextStyle::labelSmall, courtNamePixels, QFont::DemiBold);
}
QFont percentFont() {
  return sizedFont(theme::TextStyle::labelSmall, percentPixels, QFont::Bold);
}
QFont legendFont() {
  return sizedFont(theme::TextStyle::labelSmall, legendPixels, QFont::Normal);
}

// Picks a text colour to suit the cell's fill: 0.65 and above take the strong cell's, 0.3 the pale
// one's and exactly 0 the free one's.
QColor percentColor(double occupancy) {
  if (occupancy >= 0.65) {
    return QColor::fromRgba(colors::onStrongCell);
  }
  return QColor::fromRgba(occupancy > 0 ? colors::onPaleCell : colors::onFreeCell);
}

} // namespace

QColor occupancyColor(double occupancy) {
  return levelColor(occupancyLevelOf(occupancy));
}

OccupancyHeatmap::OccupancyHeatmap(QWidget *parent) : QWidget(parent) {
  installPaintedPartsAccessibility<OccupancyHeatmap>();
  setObjectName(QStringLiteral("occupancyHeatmap"));
  setAccessibleName(QStringLiteral("Ocupación por cancha y día"));
  QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
  // Without this flag a layout would not ask heightForWidth(), and a legend that wraps would not
  // get its extra lines.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void OccupancyHeatmap::setInput(OccupancyHeatmapInput input) {
  input_ = std::move(input);
  // Needs the new input in place, and must precede the two calls below, which ask for a new layout
  // and a repaint.
  layoutCells();
  updateGeometry();
  update();
}

// Cells are stored row by row: with 7 days, row 2 and column 3 are at 2 * 7 + 3 = 17. The column
// is checked on its own because column 7 of row 0 would otherwise quietly return the first cell of
// row 1.
const OccupancyHeatmapCell *OccupancyHeatmap::cell(int row, int column) const {
  const qsizetype index = qsizetype(row) * input_.days.size() + column;
  if (row < 0 || column < 0 || column >= input_.days.size() || index >= cells_.size()) {
    return nullptr;
  }
  return &cells_.at(index);
}

double OccupancyHeatmap::labelWidth() const {
  return input_.phone ? labelWidthPhone : occupancy_style::labelWidth;
}

QString OccupancyHeatmap::weekdayText(int column) const {
  return formatDate(input_.days.value(column), QStringLiteral("EEE"));
}

// value() yields an invalid date for a column out of range, which becomes an empty text, where
// at() would assert.
QString OccupancyHeatmap::dateText(int column) const {
  return input_.days.value(column).toLocalTime().toString(QStringLiteral("dd/MM"));
}

double OccupancyHeatmap::headerHeight() const {
  return QFontMetricsF(weekdayFont()).height() + QFontMetricsF(dateFont()).height() + headerGap;
}

// A row takes the cell's height and a margin on both sides. layoutCells() and the court names in
// paintEvent() use the same step, so it must change in all three places.
double OccupancyHeatmap::rowsBottom() const {
  return headerHeight() + double(input_.courts.size()) * (cellHeight + 2 * cellMargin);
}

double OccupancyHeatmap::contentWidth() const {
  return labelWidth() + double(input_.days.size()) * columnWidth;
}

// Breaks the legend into lines for the given width and returns their total height. With a null
// list it only measures, which lets heightForWidth() try a width without moving the swatches in
// use. The entries are measured in the legend's font, the one they are painted with.
double OccupancyHeatmap::layoutLegend(double width, QList<QRectF> *swatches) const {
  const QFontMetricsF metrics(legendFont());
  const double lineHeight = std::max(swatch, metrics.height());
  // Entries fill lines from the left; each line is then centred on its own.
  QList<QList<std::pair<double, double>>> lines(1);
  double lineWidth = 0;
  QList<double> widths;
  for (const OccupancyLevel level : legendOrder) {
    const double entry = swatch + swatchGap + metrics.horizontalAdvance(occupancyLevelLabel(level));
    const double needed = lines.last().isEmpty() ? entry : lineWidth + legendSpacing + entry;
    // The first entry of a line is accepted even if it is too wide, so no line stays empty. With
    // width 200, spacing 10 and entries of 90, the line grows to 90 and then 190; the third would
    // need 290 and opens a new line.
    if (!lines.last().isEmpty() && needed > width) {
      widths << lineWidth;
      lines.emplace_back();
      lineWidth = entry;
    } else {
      lineWidth = needed;
    }
    // Stores where the entry starts within its line, and its width: the second entry of 90 on a
    // line now 190 long starts at 100.
    lines.last().append(std::make_pair(lineWidth - entry, entry));
  }
  // The loop records a line's width only when the next line opens, so the last one is added here;
  // the centring below needs a width for each line.
  widths << lineWidth;
  if (swatches) {
    swatches->clear();
    const double top = rowsBottom() + legendTop;
    for (qsizetype line = 0; line < lines.size(); ++line) {
      // A line of 190 in a width of 200 starts at 5. One wider than the room starts at 0 instead
      // of left of the edge.
      const double left = std::max(0.0, (width - widths.at(line)) / 2);
      const double y = top + double(line) * (lineHeight + legendRunSpacing);
      for (const auto &entry : lines.at(line)) {
        *swatches << QRectF(left + entry.first, y + (lineHeight - swatch) / 2, swatch, swatch);
      }
    }
  }
  // Gaps lie only between lines, so three lines have two of them.
  return double(lines.size()) * lineHeight + double(lines.size() - 1) * legendRunSpacing;
}

// Rebuilds the cells row by row, the order cell() relies on. The legend is laid out again at the
// end because its top depends on the number of courts.
void OccupancyHeatmap::layoutCells() {
  cells_.clear();
  const double top = headerHeight();
  const double left = labelWidth();
  for (qsizetype row = 0; row < input_.courts.size(); ++row) {
    const CourtOut &court = input_.courts.at(row);
    for (qsizetype column = 0; column < input_.days.size(); ++column) {
      const double occupancy =
          occupancyAt(input_.matrix, court.id, occupancyDayKey(input_.days.at(column)));
      OccupancyHeatmapCell cell;
      cell.row = int(row);
      cell.column = int(column);
      cell.rect = QRectF(left + double(column) * columnWidth + cellMargin,
                         top + double(row) * (cellHeight + 2 * cellMargin) + cellMargin, cellWidth,
                         cellHeight);
      cell.occupancy = occupancy;
      // On a phone the cell shows colour alone: the empty text makes paintEvent() skip the number,
      // while the accessible text still tells the percentage.
      cell.text = input_.phone ? QString() : occupancyPercentText(occupancy);
      cell.accessibleText = QStringLiteral("%1, %2 %3: %4 %")
                                .arg(court.name, weekdayText(int(column)), dateText(int(column)),
                                     occupancyPercentText(occupancy));
      cells_ << cell;
    }
  }
  layoutLegend(std::max(double(width()), contentWidth()), &legendSwatches_);
}

QSize OccupancyHeatmap::sizeHint() const {
  const double width = contentWidth();
  return QSize(int(std::ceil(width)), heightForWidth(int(std::ceil(width))));
}

// The minimum equals the hint, so the grid is not squeezed below its content and a surrounding
// scroll area scrolls instead.
QSize OccupancyHeatmap::minimumSizeHint() const {
  return sizeHint();
}

int OccupancyHeatmap::heightForWidth(int width) const {
  // Uses the larger of the offered width and the grid's own, as the real layout does, so that the
  // height asked for fits the lines later drawn.
  const double legend = layoutLegend(std::max(double(width), contentWidth()), nullptr);
  return int(std::ceil(rowsBottom() + legendTop + legend));
}

void OccupancyHeatmap::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  layoutLegend(std::max(double(width()), contentWidth()), &legendSwatches_);
}

void OccupancyHeatmap::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);

  const QFont weekday = weekdayFont();
  const QFont date = dateFont();
  const double weekdayHeight = QFontMetricsF(weekday).height();
  const double dateHeight = QFontMetricsF(date).height();
  painter.setPen(QColor::fromRgba(colors::headerText));
  for (qsizetype column = 0; column < input_.days.size(); ++column) {
    const double x = labelWidth() + double(column) * columnWidth;
    painter.setFont(weekday);
    painter.drawText(QRectF(x, 0, columnWidth, weekdayHeight), Qt::AlignCenter,
                     weekdayText(int(column)));
    painter.setFont(date);
    painter.drawText(QRectF(x, weekdayHeight, columnWidth, dateHeight), Qt::AlignCenter,
                     dateText(int(column)));
  }

  const QFont court = courtFont();
  const QFontMetricsF courtMetrics(court);
  painter.setFont(court);
  painter.setPen(QColor::fromRgba(colors::courtName));
  const double nameWidth = labelWidth() - labelGap;
  for (qsizetype row = 0; row < input_.courts.size(); ++row) {
    const QRectF box(0, headerHeight() + double(row) * (cellHeight + 2 * cellMargin), nameWidth,
                     cellHeight + 2 * cellMargin);
    // The box ends a gap before the first column and names are aligned to its right; a name too
    // long for it is cut with an ellipsis.
    painter.drawText(
        box, Qt::AlignRight | Qt::AlignVCenter,
        courtMetrics.elidedText(input_.courts.at(row).name, Qt::ElideRight, nameWidth));
  }

  const QFont percent = percentFont();
  painter.setFont(percent);
  for (const OccupancyHeatmapCell &cell : cells_) {
    QPainterPath path;
    path.addRoundedRect(cell.rect, cellRadius, cellRadius);
    painter.fillPath(path, occupancyColor(cell.occupancy));
    if (!cell.text.isEmpty()) {
      painter.setPen(percentColor(cell.occupancy));
      painter.drawText(cell.rect, Qt::AlignCenter, cell.text);
    }
  }

  const QFont legend = legendFont();
  painter.setFont(legend);
  const QFontMetricsF legendMetrics(legend);
  // The second test keeps the loop within the swatches laid out so far, as the list may still be
  // empty.
  for (std::size_t i = 0; i < legendOrder.size() && qsizetype(i) < legendSwatches_.size(); ++i) {
    const QRectF box = legendSwatches_.at(qsizetype(i));
    QPainterPath path;
    path.addRoundedRect(box, swatchRadius, swatchRadius);
    painter.fillPath(path, levelColor(legendOrder[i]));
    painter.setPen(QColor::fromRgba(colors::legendText));
    const QString label = occupancyLevelLabel(legendOrder[i]);
    // The box reaches one text height above and below the swatch's centre, so centring the label
    // in it lines the two up. The extra pixel of width leaves room for rounding.
    painter.drawText(QRectF(box.right() + swatchGap, box.center().y() - legendMetrics.height(),
                            legendMetrics.horizontalAdvance(label) + 1, 2 * legendMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, label);
  }
}
