#pragma once

#include "screens/today/today_panel.h"

#include <optional>

class QLabel;

// The way from the day view to the full statistics, with today's occupancy when known.
class TodayStatsLinkCard : public TodayPanel {
  Q_OBJECT
public:
  explicit TodayStatsLinkCard(QWidget *parent = nullptr);
  void setOccupancy(std::optional<int> occupancyPct);
  QLabel *captionLabel() const { return caption_; }

private:
  QLabel *caption_;
};
