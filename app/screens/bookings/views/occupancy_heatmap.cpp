#include "screens/bookings/views/occupancy_heatmap.h"

#include "core/format/date_format.h"
#include "core/theme/occupancy_colors.h"
#include "core/theme/theme_tokens.h"
#include "screens/bookings/views/occupancy_style.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

namespace {

using namespace occupancy_style;
namespace colors = theme::bookings::occupancy;

constexpr std::array<OccupancyLevel, 5> legendOrder{OccupancyLevel::free, OccupancyLevel::low,
                                                    OccupancyLevel::medium, OccupancyLevel::high,
                                                    OccupancyLevel::full};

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

QColor percentColor(double occupancy) {
  if (occupancy >= 0.65) {
    return QColor::fromRgba(colors::onStrongCell);
  }
  return QColor::fromRgba(occupancy > 0 ? colors::onPaleCell : colors::onFreeCell);
}

// Each cell of the map is a child of its accessible interface, with the court, day and share.
class HeatmapCellAccessible : public QAccessibleInterface {
public:
  HeatmapCellAccessible(OccupancyHeatmap *map, int index) : map_(map), index_(index) {}
  bool isValid() const override { return map_ && index_ < map_->cells().size(); }
  QObject *object() const override { return nullptr; }
  QWindow *window() const override { return map_ ? map_->window()->windowHandle() : nullptr; }
  QAccessibleInterface *parent() const override {
    return map_ ? QAccessible::queryAccessibleInterface(map_) : nullptr;
  }
  QAccessibleInterface *child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface *) const override { return -1; }
  QAccessibleInterface *childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text type) const override {
    if (!isValid() || type != QAccessible::Name) {
      return QString();
    }
    return map_->cells().at(index_).accessibleText;
  }
  void setText(QAccessible::Text, const QString &) override {}
  QRect rect() const override {
    if (!isValid()) {
      return QRect();
    }
    const QRect local = map_->cells().at(index_).rect.toAlignedRect();
    return QRect(map_->mapToGlobal(local.topLeft()), local.size());
  }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override { return {}; }

private:
  QPointer<OccupancyHeatmap> map_;
  int index_;
};

class HeatmapAccessible : public QAccessibleWidget {
public:
  explicit HeatmapAccessible(QWidget *widget) : QAccessibleWidget(widget, QAccessible::Table) {}
  ~HeatmapAccessible() override {
    for (const auto &[index, id] : children_) {
      QAccessible::deleteAccessibleInterface(id);
    }
  }
  int childCount() const override { return int(map()->cells().size()); }
  QAccessibleInterface *child(int index) const override {
    if (index < 0 || index >= childCount()) {
      return nullptr;
    }
    if (const auto found = children_.find(index); found != children_.end()) {
      return QAccessible::accessibleInterface(found->second);
    }
    auto *item = new HeatmapCellAccessible(map(), index);
    children_[index] = QAccessible::registerAccessibleInterface(item);
    return item;
  }
  int indexOfChild(const QAccessibleInterface *child) const override {
    for (const auto &[index, id] : children_) {
      if (QAccessible::accessibleInterface(id) == child) {
        return index;
      }
    }
    return -1;
  }

private:
  OccupancyHeatmap *map() const { return static_cast<OccupancyHeatmap *>(widget()); }
  mutable std::map<int, QAccessible::Id> children_;
};

QAccessibleInterface *heatmapFactory(const QString &className, QObject *object) {
  if (className == QLatin1String("OccupancyHeatmap") && object && object->isWidgetType()) {
    return new HeatmapAccessible(static_cast<QWidget *>(object));
  }
  return nullptr;
}

void installHeatmapAccessibility() {
  static bool installed = false;
  if (!installed) {
    installed = true;
    QAccessible::installFactory(heatmapFactory);
  }
}

} // namespace

QColor occupancyColor(double occupancy) {
  return levelColor(occupancyLevelOf(occupancy));
}

OccupancyHeatmap::OccupancyHeatmap(QWidget *parent) : QWidget(parent) {
  installHeatmapAccessibility();
  setObjectName(QStringLiteral("occupancyHeatmap"));
  setAccessibleName(QStringLiteral("Ocupación por cancha y día"));
  QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void OccupancyHeatmap::setInput(OccupancyHeatmapInput input) {
  input_ = std::move(input);
  layoutCells();
  updateGeometry();
  update();
}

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

QString OccupancyHeatmap::dateText(int column) const {
  return input_.days.value(column).toLocalTime().toString(QStringLiteral("dd/MM"));
}

double OccupancyHeatmap::headerHeight() const {
  return QFontMetricsF(weekdayFont()).height() + QFontMetricsF(dateFont()).height() + headerGap;
}

double OccupancyHeatmap::rowsBottom() const {
  return headerHeight() + double(input_.courts.size()) * (cellHeight + 2 * cellMargin);
}

double OccupancyHeatmap::contentWidth() const {
  return labelWidth() + double(input_.days.size()) * columnWidth;
}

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
    if (!lines.last().isEmpty() && needed > width) {
      widths << lineWidth;
      lines.emplace_back();
      lineWidth = entry;
    } else {
      lineWidth = needed;
    }
    lines.last().append(std::make_pair(lineWidth - entry, entry));
  }
  widths << lineWidth;
  if (swatches) {
    swatches->clear();
    const double top = rowsBottom() + legendTop;
    for (qsizetype line = 0; line < lines.size(); ++line) {
      const double left = std::max(0.0, (width - widths.at(line)) / 2);
      const double y = top + double(line) * (lineHeight + legendRunSpacing);
      for (const auto &entry : lines.at(line)) {
        *swatches << QRectF(left + entry.first, y + (lineHeight - swatch) / 2, swatch, swatch);
      }
    }
  }
  return double(lines.size()) * lineHeight + double(lines.size() - 1) * legendRunSpacing;
}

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

QSize OccupancyHeatmap::minimumSizeHint() const {
  return sizeHint();
}

int OccupancyHeatmap::heightForWidth(int width) const {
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
  for (std::size_t i = 0; i < legendOrder.size() && qsizetype(i) < legendSwatches_.size(); ++i) {
    const QRectF box = legendSwatches_.at(qsizetype(i));
    QPainterPath path;
    path.addRoundedRect(box, swatchRadius, swatchRadius);
    painter.fillPath(path, levelColor(legendOrder[i]));
    painter.setPen(QColor::fromRgba(colors::legendText));
    const QString label = occupancyLevelLabel(legendOrder[i]);
    painter.drawText(QRectF(box.right() + swatchGap, box.center().y() - legendMetrics.height(),
                            legendMetrics.horizontalAdvance(label) + 1, 2 * legendMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, label);
  }
}
