#pragma once

#include "core/theme/pill_metrics.h"

#include <QColor>
#include <QWidget>

// A small rounded pill tinted with its colour: an optional icon or dot, then the text, both in
// the colour. Its measures come from the theme (`theme::pills`).
class Pill : public QWidget {
  Q_OBJECT
public:
  Pill(const QString &text, const QColor &color, const PillMetrics &metrics = theme::pills::status,
       QWidget *parent = nullptr);

  void setText(const QString &text);
  void setColor(const QColor &color);
  // A Material icon before the text; an empty name takes it away.
  void setIconName(const QString &iconName);
  // A dot in the colour before the text, where the pill has no icon.
  void setDot(bool dot);

  QString text() const { return text_; }
  QColor color() const { return color_; }
  QString iconName() const { return iconName_; }
  bool hasDot() const { return dot_; }
  const PillMetrics &metrics() const { return metrics_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QFont textFont() const;
  // The room of the icon or the dot and the gap after it.
  int leadRoom() const;
  void changed();

  QString text_;
  QColor color_;
  PillMetrics metrics_;
  QString iconName_;
  bool dot_ = false;
};
