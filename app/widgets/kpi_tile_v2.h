#pragma once

#include "widgets/card_frame.h"
#include "widgets/dashboard_style.h"
#include "widgets/trend_badge.h"

#include <optional>

struct KpiTileValues {
  QString icon;
  QColor color = theme::color(theme::colors::primary);
  // Already formatted.
  QString value;
  QString label;
  std::optional<TrendBadgeValues> badge;
};

// A white figure tile: the icon on a tint of the tile's colour with the change badge at the far
// end, then the value and its label, each on one line cut with an ellipsis.
class KpiTileV2 : public CardFrame {
  Q_OBJECT
public:
  explicit KpiTileV2(const KpiTileValues &values = {},
                     const KpiTileMetrics &metrics = KpiTileMetrics(), QWidget *parent = nullptr);

  void setValues(const KpiTileValues &values);
  const KpiTileValues &values() const { return values_; }
  // Null when the tile has no badge.
  TrendBadge *badge() const { return values_.badge ? badge_ : nullptr; }
  // What is painted, after cutting to the width.
  QString shownValue() const;
  QString shownLabel() const;

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  QFont valueFont() const;
  QRect contentRect() const;
  void placeBadge();

  KpiTileValues values_;
  KpiTileMetrics metrics_;
  TrendBadge *badge_;
};
