#pragma once

#include "core/theme/theme_tokens.h"

#include <QColor>
#include <QFrame>

// How a card looks. The default is the theme's flat card: white, radius 16, 1-pixel outline,
// no shadow.
struct CardMetrics {
  int radius = theme::radii::card;
  int borderWidth = 1;
  QColor background = theme::color(theme::colors::surface);
  QColor border = theme::color(theme::colors::outline);
  QColor shadowColor = theme::color(theme::colors::cardShadow);
  int shadowOffsetY = 0;
  int shadowBlur = 0;
  QMargins padding{16, 16, 16, 16};

  static CardMetrics section(int padding = 20);
  static CardMetrics emptyState();
};

// A white box with rounded corners, an outline and a soft painted shadow. Children go in the
// layout set on it; the contents margins already hold the padding and the shadow's room.
class CardFrame : public QFrame {
  Q_OBJECT
public:
  explicit CardFrame(const CardMetrics &metrics = CardMetrics(), QWidget *parent = nullptr);

  const CardMetrics &metrics() const { return metrics_; }
  void setMetrics(const CardMetrics &metrics);
  // The painted card, without the room kept for the shadow.
  QRect cardRect() const;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QMargins shadowRoom() const;
  CardMetrics metrics_;
};
