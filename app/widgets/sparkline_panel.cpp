/*
 * Draws a small line chart and the panel that frames it with a heading, a summary and day labels.
 * SparklinePanel::setValues spreads one SparklineValues over the summary, the chart and the
 * labels. The chart stores its numbers and asks for a repaint only when they differ, while the
 * positions are worked out from the current size at each paint, so a resize needs no extra step.
 */
#include "widgets/sparkline_panel.h"

#include "core/theme/app_theme.h"
#include "widgets/dashboard_geometry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

SparklineChart::SparklineChart(const SparklineMetrics &metrics, QWidget *parent)
    : QWidget(parent), metrics_(metrics) {
  setObjectName(QStringLiteral("sparklineChart"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(metrics_.height);
}

void SparklineChart::setValues(const QList<double> &values) {
  if (values == values_) {
    return;
  }
  values_ = values;
  ++changes_;
  QStringList spoken;
  for (double v : values_) {
    // Rounded to whole numbers for screen readers: 12.6 is given as 13.
    spoken.append(QString::number(v, 'f', 0));
  }
  setAccessibleDescription(spoken.join(QStringLiteral(", ")));
  update();
}

QList<QPointF> SparklineChart::points() const {
  return dashboard::sparklinePoints(values_, QSizeF(size()));
}

void SparklineChart::paintEvent(QPaintEvent *) {
  const QList<QPointF> pts = points();
  if (pts.isEmpty()) {
    return;
  }
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath line(pts.first());
  for (qsizetype i = 1; i < pts.size(); ++i) {
    line.lineTo(pts.at(i));
  }
  QPainterPath area = line;
  // Goes down from the last point, along the bottom edge and back up to the first; a single point
  // gives an area of no width, so only the dot shows.
  area.lineTo(pts.last().x(), height());
  area.lineTo(pts.first().x(), height());
  area.closeSubpath();
  QLinearGradient fade(0, 0, 0, height());
  QColor top = metrics_.color;
  top.setAlphaF(float(metrics_.areaOpacity));
  // The same colour at zero opacity, so only the strength fades and not the hue.
  QColor bottom = metrics_.color;
  bottom.setAlphaF(0);
  fade.setColorAt(0, top);
  fade.setColorAt(1, bottom);
  p.fillPath(area, fade);

  p.setPen(QPen(metrics_.color, metrics_.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(line);

  // The dot sits inside the box even when the last point lies on its right edge.
  p.setPen(Qt::NoPen);
  p.setBrush(metrics_.color);
  const QPointF last = pts.last();
  const double r = metrics_.dotRadius;
  // With a width of 240 and a radius of 3, the centre goes no further right than 237.
  p.drawEllipse(QPointF(qMin(last.x(), width() - r), last.y()), r, r);
}

SparklinePanel::SparklinePanel(const SparklineValues &values, QWidget *parent)
    : DashboardPanel(new QWidget(), dashboardPanelPadding, parent) {
  setObjectName(QStringLiteral("sparklinePanel"));
  summary_ = new QLabel();
  summary_->setObjectName(QStringLiteral("sparklineSummaryLabel"));
  summary_->setTextFormat(Qt::PlainText);
  setTextStyle(summary_, theme::TextStyle::labelMedium);
  auto *column = new QVBoxLayout(child());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::md);
  auto *header = new PanelHeader(QStringLiteral("show_chart"),
                                 QStringLiteral("Ingresos · últimos 7 días"), summary_);
  column->addWidget(header);
  chart_ = new SparklineChart();
  chart_->setAccessibleName(QStringLiteral("Ingresos · últimos 7 días"));
  column->addWidget(chart_);
  dayRow_ = new QHBoxLayout();
  dayRow_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(dayRow_);
  setValues(values);
}

void SparklinePanel::setValues(const SparklineValues &values) {
  summary_->setText(values.summary);
  chart_->setValues(values.values);
  // Labels are rebuilt only when their number changes; otherwise just their texts are replaced
  // below.
  if (days_.size() != values.dayLabels.size()) {
    while (QLayoutItem *item = dayRow_->takeAt(0)) {
      // Null for a stretch, where deleting does nothing.
      delete item->widget();
      delete item;
    }
    days_.clear();
    for (qsizetype i = 0; i < values.dayLabels.size(); ++i) {
      if (i > 0) {
        // Stretches go between labels only: seven labels get six, so the first and last touch the
        // edges.
        dayRow_->addStretch(1);
      }
      auto *label = new QLabel();
      label->setObjectName(QStringLiteral("sparklineDayLabel"));
      label->setTextFormat(Qt::PlainText);
      setTextStyle(label, theme::TextStyle::labelSmall);
      dayRow_->addWidget(label);
      days_.append(label);
    }
  }
  for (qsizetype i = 0; i < days_.size(); ++i) {
    days_.at(i)->setText(values.dayLabels.at(i));
  }
}
