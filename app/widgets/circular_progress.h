#pragma once

#include "core/theme/theme_tokens.h"

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

#include <optional>

struct CircularProgressMetrics {
  int diameter = 20;
  double stroke = 2.5;
  QColor color = theme::color(theme::colors::primary);
  QColor track = Qt::transparent;
};

// A small painted progress ring: spinning while the value is unknown, filled to the value
// otherwise. It animates only while shown.
class CircularProgress : public QWidget {
  Q_OBJECT
public:
  explicit CircularProgress(const CircularProgressMetrics &metrics = CircularProgressMetrics(),
                            QWidget *parent = nullptr);

  // Between 0 and 1; nothing for an indeterminate ring.
  void setValue(std::optional<double> value);
  std::optional<double> value() const { return value_; }
  void setColor(const QColor &color);
  const CircularProgressMetrics &metrics() const { return metrics_; }
  bool isSpinning() const { return spin_.state() == QAbstractAnimation::Running; }

  QSize sizeHint() const override { return {metrics_.diameter, metrics_.diameter}; }
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;

private:
  void updateSpin();

  CircularProgressMetrics metrics_;
  std::optional<double> value_;
  QVariantAnimation spin_;
};
