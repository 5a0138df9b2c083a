#pragma once

#include "widgets/dashboard_panel.h"
#include "widgets/dashboard_style.h"

#include <QList>
#include <QPointF>
#include <QStringList>

class QHBoxLayout;
class QLabel;

// The line of daily amounts with the area under it tinted and a dot on the last day. It
// repaints only when the values change.
class SparklineChart : public QWidget {
  Q_OBJECT
public:
  explicit SparklineChart(const SparklineMetrics &metrics = SparklineMetrics(),
                          QWidget *parent = nullptr);

  void setValues(const QList<double> &values);
  const QList<double> &values() const { return values_; }
  // The points as painted at the current size.
  QList<QPointF> points() const;
  // How many times the values changed since it was made (repaints that were asked for).
  int changeCount() const { return changes_; }

  QSize sizeHint() const override { return {240, metrics_.height}; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  SparklineMetrics metrics_;
  QList<double> values_;
  int changes_ = 0;
};

struct SparklineValues {
  // One a day, oldest first.
  QList<double> values;
  QStringList dayLabels;
  QString summary;
};

// "Ingresos · últimos 7 días": the heading with the summary, the sparkline across the full
// width and the day labels spread from edge to edge under it.
class SparklinePanel : public DashboardPanel {
  Q_OBJECT
public:
  explicit SparklinePanel(const SparklineValues &values = {}, QWidget *parent = nullptr);

  void setValues(const SparklineValues &values);
  SparklineChart *chart() const { return chart_; }
  QLabel *summaryLabel() const { return summary_; }
  QList<QLabel *> dayLabels() const { return days_; }

private:
  SparklineChart *chart_;
  QLabel *summary_;
  QHBoxLayout *dayRow_;
  QList<QLabel *> days_;
};
