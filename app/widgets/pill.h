#pragma once

#include "core/theme/pill_metrics.h"

#include <QColor>
#include <QWidget>

// A small rounded pill tinted with its colour: an optional icon or dot, an optional plain lead,
// then the text, all in the colour. Its measures come from the theme (`theme::pills`). A pill
// that stands among chips may be filled and bordered instead of tinted.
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
  // Words before the text in the regular weight of the pill's style ("Efectivo" before
  // "$ 1.000"); an empty lead takes them away.
  void setLead(const QString &lead);
  // A fill and a one-pixel border in place of the tint; an invalid fill brings the tint back.
  void setFill(const QColor &fill, const QColor &border);

  QString text() const { return text_; }
  QColor color() const { return color_; }
  QString iconName() const { return iconName_; }
  bool hasDot() const { return dot_; }
  QString lead() const { return lead_; }
  // The whole text as read aloud: the lead and the text, joined by a blank.
  QString fullText() const;
  // What the pill is painted with: its fill, or the tint of its colour.
  QColor fillColor() const;
  QColor borderColor() const { return border_; }
  const PillMetrics &metrics() const { return metrics_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QFont textFont() const;
  QFont leadFont() const;
  int leadTextRoom() const;
  // The room of the icon or the dot and the gap after it.
  int leadRoom() const;
  void changed();

  QString text_;
  QColor color_;
  PillMetrics metrics_;
  QString iconName_;
  bool dot_ = false;
  QString lead_;
  QColor fill_;
  QColor border_;
};
