#pragma once

#include "widgets/dashboard_style.h"
#include "widgets/trend_badge.h"

#include <QWidget>

#include <optional>

// The hero's ring: the occupancy held to 0..1, its percentage unclamped in the centre ("—" when
// the occupancy is not a number) and "ocupación" under it.
class HeroGauge : public QWidget {
  Q_OBJECT
  Q_PROPERTY(double fraction READ fraction)
public:
  explicit HeroGauge(const DashboardHeroMetrics &metrics = DashboardHeroMetrics(),
                     QWidget *parent = nullptr);

  void setOccupancy(double occupancy);
  double occupancy() const { return occupancy_; }
  double fraction() const;
  int arcSpan() const;
  QString centreLabel() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  DashboardHeroMetrics metrics_;
  double occupancy_ = 0;
};

struct DashboardHeroValues {
  QString clubName;
  QString periodLabel;
  // Already formatted.
  QString revenue;
  // 0 to 1; more shows a full ring with its real percentage. Not a number when it is unknown
  // (its load failed): an empty ring with "—".
  double occupancy = 0;
  std::optional<QString> note;
  // In percent.
  std::optional<double> changePercent;
  QString changeSuffix;
  bool loading = false;
  bool greeting = false;
};

// The dark card at the top of the statistics page: the greeting, the period's revenue with its
// change and the occupancy ring.
class DashboardHero : public QWidget {
  Q_OBJECT
public:
  explicit DashboardHero(const DashboardHeroValues &values = {},
                         const DashboardHeroMetrics &metrics = DashboardHeroMetrics(),
                         QWidget *parent = nullptr);

  void setValues(const DashboardHeroValues &values);
  const DashboardHeroValues &values() const { return values_; }
  HeroGauge *gauge() const { return gauge_; }
  // Null without a change.
  TrendBadge *badge() const { return values_.changePercent ? badge_ : nullptr; }
  QString greetingText() const;
  QString periodText() const;
  // "—" while loading.
  QString revenueText() const;
  // The size the revenue is painted at, shrunk to fit beside the badge and the note.
  double revenuePixelSize() const;

  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return false; }

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  struct Layout {
    QRectF greeting;
    QRectF period;
    QRectF revenue;
    QRectF note;
    QRect badge;
    QRect gauge;
  };
  Layout layout() const;
  QFont revenueFont(double pixelSize) const;
  QFont noteFont() const;

  DashboardHeroValues values_;
  DashboardHeroMetrics metrics_;
  TrendBadge *badge_;
  HeroGauge *gauge_;
};
