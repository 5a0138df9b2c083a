#pragma once

#include "widgets/dashboard_style.h"

#include <QColor>
#include <QWidget>

// A small pill tinted with its colour: an optional dot, then the label, both in the colour.
class StatusBadge : public QWidget {
  Q_OBJECT
public:
  StatusBadge(const QString &label, const QColor &color, bool dot = false,
              const StatusBadgeMetrics &metrics = StatusBadgeMetrics(), QWidget *parent = nullptr);

  void setValues(const QString &label, const QColor &color, bool dot);
  QString label() const { return label_; }
  QColor color() const { return color_; }
  bool hasDot() const { return dot_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QFont labelFont() const;

  QString label_;
  QColor color_;
  bool dot_;
  StatusBadgeMetrics metrics_;
};
