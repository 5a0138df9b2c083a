#pragma once

#include "models/court_records.h"
#include "screens/bookings/views/occupancy_matrix.h"

#include <QAccessible>
#include <QColor>
#include <QDateTime>
#include <QList>
#include <QRectF>
#include <QWidget>

// What the heat map shows: the courts as rows, the days as columns and each court's share of
// each day.
struct OccupancyHeatmapInput {
  QList<CourtOut> courts;
  QList<QDateTime> days;
  OccupancyMatrix matrix;
  // A phone window: a narrower name column and no numbers in the cells.
  bool phone = false;
};

// One cell as drawn: where it is, its share and the text it shows (empty on a phone).
struct OccupancyHeatmapCell {
  int row = 0;
  int column = 0;
  QRectF rect;
  double occupancy = 0;
  QString text;
  // What a screen reader says: the court, the day and the percentage.
  QString accessibleText;
};

// The colour a cell of that share is filled with.
QColor occupancyColor(double occupancy);

// The whole map painted in one widget: the weekday and date over each column, a row of cells
// per court with its name on the left, and the legend of the five levels under them. It is as
// wide as its columns need and no narrower, so that a scrolling area around it moves the
// header, the rows and the legend together.
class OccupancyHeatmap : public QWidget {
  Q_OBJECT
public:
  explicit OccupancyHeatmap(QWidget *parent = nullptr);

  void setInput(OccupancyHeatmapInput input);
  const OccupancyHeatmapInput &input() const { return input_; }
  const QList<OccupancyHeatmapCell> &cells() const { return cells_; }
  // Each cell as an accessible child with the court, the day and the share.
  static constexpr QAccessible::Role paintedPartRole = QAccessible::Cell;
  int paintedPartCount() const { return int(cells_.size()); }
  QRect paintedPartRect(int index) const { return cells_.at(index).rect.toAlignedRect(); }
  QString paintedPartText(int index, QAccessible::Text type) const {
    return type == QAccessible::Name ? cells_.at(index).accessibleText : QString();
  }
  const OccupancyHeatmapCell *cell(int row, int column) const;
  double labelWidth() const;
  // The weekday and the date over a column, as shown.
  QString weekdayText(int column) const;
  QString dateText(int column) const;
  // Where each legend entry's swatch lies, in the legend's order.
  const QList<QRectF> &legendSwatches() const { return legendSwatches_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  double headerHeight() const;
  double rowsBottom() const;
  double contentWidth() const;
  // Lays the legend out for a width; returns its height.
  double layoutLegend(double width, QList<QRectF> *swatches) const;
  void layoutCells();

  OccupancyHeatmapInput input_;
  QList<OccupancyHeatmapCell> cells_;
  QList<QRectF> legendSwatches_;
};
