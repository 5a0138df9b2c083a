/*
 * Paints one occupancy bar per court and keeps the rows in step with the data. The panel hands
 * each court's values to a row widget, which stores a copy and repaints from it, inside rectangles
 * worked out from its current size and metrics. A label stands in for the rows when the list is
 * empty.
 */
#include "widgets/occupancy_by_court_panel.h"

#include "core/theme/app_theme.h"
#include "widgets/dashboard_geometry.h"
#include "widgets/dashboard_paint.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

OccupancyRow::OccupancyRow(const CourtOccupancy &row, const OccupancyRowMetrics &metrics,
                           QWidget *parent)
    : QWidget(parent), metrics_(metrics) {
  setObjectName(QStringLiteral("occupancyRow"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(metrics_.height);
  setValues(row);
}

void OccupancyRow::setValues(const CourtOccupancy &row) {
  row_ = row;
  // The name is painted, not held in a label, so the accessible name is what a screen reader gets.
  setAccessibleName(row_.courtName);
  update();
}

double OccupancyRow::fraction() const {
  return dashboard::clampFraction(row_.occupancy);
}

QString OccupancyRow::percentText() const {
  return dashboard::percentLabel(fraction());
}

QRectF OccupancyRow::barFillRect() const {
  // Starts from the same bar rectangle as paintEvent, so the fill lines up with its track at every
  // size.
  return dashboard::fillRect(dashboard::occupancyRowRects(QSizeF(size()), metrics_).bar,
                             row_.occupancy);
}

void OccupancyRow::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto rects = dashboard::occupancyRowRects(QSizeF(size()), metrics_);
  const QFont nameFont = theme::font(theme::TextStyle::bodyMedium);
  p.setFont(nameFont);
  p.setPen(theme::color(theme::colors::onSurface));
  p.drawText(
      rects.name, Qt::AlignLeft | Qt::AlignVCenter,
      QFontMetrics(nameFont).elidedText(row_.courtName, Qt::ElideRight, int(rects.name.width())));
  dashboard::paintPill(p, rects.bar, metrics_.track);
  const QRectF fill = barFillRect();
  if (fill.width() > 0) {
    dashboard::paintPill(p, fill, row_.color);
  }
  QFont percentFont = theme::font(theme::TextStyle::labelLarge);
  p.setFont(percentFont);
  p.drawText(rects.percent, Qt::AlignRight | Qt::AlignVCenter, percentText());
}

OccupancyByCourtPanel::OccupancyByCourtPanel(const QList<CourtOccupancy> &rows, QWidget *parent)
    : DashboardPanel(new QWidget(), dashboardPanelPadding, parent) {
  setObjectName(QStringLiteral("occupancyByCourtPanel"));
  auto *column = new QVBoxLayout(child());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::md);
  column->addWidget(
      new PanelHeader(QStringLiteral("donut_large"), QStringLiteral("Ocupación por cancha")));
  empty_ = new QLabel(QStringLiteral("Sin datos de ocupación"));
  empty_->setObjectName(QStringLiteral("occupancyEmptyLabel"));
  setMuted(empty_);
  column->addWidget(empty_);
  rowColumn_ = new QVBoxLayout();
  rowColumn_->setContentsMargins(0, 0, 0, 0);
  rowColumn_->setSpacing(theme::spacing::xs);
  column->addLayout(rowColumn_);
  setRows(rows);
}

// Reuses rows by position: going from five courts to three deletes the last two and refills the
// first three. Pointers taken earlier from rows() dangle for the deleted ones.
void OccupancyByCourtPanel::setRows(const QList<CourtOccupancy> &rows) {
  while (rows_.size() > rows.size()) {
    delete rows_.takeLast();
  }
  while (rows_.size() < rows.size()) {
    auto *row = new OccupancyRow();
    // Gives the parentless row its parent, which works because rowColumn_ already sits in the
    // layout installed on child().
    rowColumn_->addWidget(row);
    rows_.append(row);
  }
  for (qsizetype i = 0; i < rows.size(); ++i) {
    rows_.at(i)->setValues(rows.at(i));
  }
  empty_->setVisible(rows.isEmpty());
}
