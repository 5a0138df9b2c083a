#pragma once

#include "widgets/dashboard_geometry.h"
#include "widgets/dashboard_style.h"

#include <QColor>
#include <QWidget>

struct TrendBadgeValues {
  // In the unit the formatter writes (percent for the figures of the statistics page).
  double change = 0;
  bool onDark = false;
  QString suffix;
  // Writes the size of the change; whole percent when not given.
  dashboard::NumberFormatter formatter;
  // False for figures where more is worse (no-shows).
  bool riseIsGood = true;
};

// A pill as narrow as its content with the direction of a change and its size: "=" for none,
// an arrow up or down otherwise, green when the change is good, red when bad.
class TrendBadge : public QWidget {
  Q_OBJECT
public:
  explicit TrendBadge(const TrendBadgeValues &values = {},
                      const TrendBadgeMetrics &metrics = TrendBadgeMetrics(),
                      QWidget *parent = nullptr);

  void setValues(const TrendBadgeValues &values);
  const TrendBadgeValues &values() const { return values_; }

  dashboard::TrendState state() const;
  dashboard::TrendGlyph glyph() const;
  QString text() const;
  QColor foreground() const;
  QColor background() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QFont textFont() const;

  TrendBadgeValues values_;
  TrendBadgeMetrics metrics_;
};
