#pragma once

#include "widgets/dashboard_panel.h"
#include "widgets/dashboard_style.h"

#include <QColor>
#include <QList>

class QLabel;
class QVBoxLayout;

struct CourtOccupancy {
  QColor color;
  QString courtName;
  // 0 to 1; more is shown as full.
  double occupancy = 0;
};

// One court: its name (cut with an ellipsis), a bar in the court's colour and the percentage,
// both held to 100.
class OccupancyRow : public QWidget {
  Q_OBJECT
  Q_PROPERTY(double fraction READ fraction)
public:
  explicit OccupancyRow(const CourtOccupancy &row = {},
                        const OccupancyRowMetrics &metrics = OccupancyRowMetrics(),
                        QWidget *parent = nullptr);

  void setValues(const CourtOccupancy &row);
  const CourtOccupancy &values() const { return row_; }
  double fraction() const;
  QString percentText() const;
  QRectF barFillRect() const;

  QSize sizeHint() const override { return {280, metrics_.height}; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  CourtOccupancy row_;
  OccupancyRowMetrics metrics_;
};

// "Ocupación por cancha": one row per court in the given order, or "Sin datos de ocupación".
class OccupancyByCourtPanel : public DashboardPanel {
  Q_OBJECT
public:
  explicit OccupancyByCourtPanel(const QList<CourtOccupancy> &rows = {}, QWidget *parent = nullptr);

  void setRows(const QList<CourtOccupancy> &rows);
  QList<OccupancyRow *> rows() const { return rows_; }
  QLabel *emptyLabel() const { return empty_; }

private:
  QVBoxLayout *rowColumn_;
  QLabel *empty_;
  QList<OccupancyRow *> rows_;
};
