#pragma once

#include "models/review_records.h"
#include "widgets/dashboard_panel.h"

#include <QMap>

#include <array>
#include <optional>

class MeterBar;
class QLabel;
class StarRow;

// The club's reviews at a glance: the average with its stars and the count on the left, how
// many gave each rating on the right.
class ReviewSummaryCard : public DashboardPanel {
  Q_OBJECT
public:
  explicit ReviewSummaryCard(QWidget *parent = nullptr);

  void update(const ReviewSummary &summary, const QMap<int, int> &distribution);
  QLabel *averageLabel() const { return average_; }
  StarRow *stars() const { return stars_; }
  QLabel *totalLabel() const { return total_; }
  // From 5 stars down to 1.
  const std::array<MeterBar *, 5> &bars() const { return bars_; }
  const std::array<QLabel *, 5> &counts() const { return counts_; }

private:
  QLabel *average_;
  StarRow *stars_;
  QLabel *total_;
  std::array<MeterBar *, 5> bars_{};
  std::array<QLabel *, 5> counts_{};
};
