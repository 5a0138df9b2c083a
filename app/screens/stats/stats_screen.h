#pragma once

#include "core/ui/screen.h"
#include "screens/stats/stats_period.h"

#include <array>

class StaleNotice;
class DashboardHero;
class KpiTileV2;
class OccupancyByCourtPanel;
class PlayerLeaderboardSection;
class QBoxLayout;
class QGridLayout;
class RatingsSection;
class Page;
class SegmentedButton;
class SparklinePanel;
class StatsHeader;
class StoreSection;

// The club's dashboard at "/stats": for the chosen period (today, this week, this month) the
// revenue with its change against the span before, the occupancy, four headline tiles, the last
// week's revenue and the occupancy of each court; below them the player leaderboards, the
// ratings and the shop's figures. It only reads. Each figure shows the last
// value its data had; one whose data failed with none before shows "—" and says it could not be
// loaded, never a zero that reads as a fact.
class StatsScreen : public Screen {
  Q_OBJECT
public:
  explicit StatsScreen(QWidget *parent = nullptr);

  StatsPeriod period() const { return period_; }
  // Stores the period and shows its figures; what the service was not asked yet is fetched.
  void onPeriodChanged(StatsPeriod period);
  // Fetches the page's figures again, not the courts or the club, and returns at once.
  void refresh();

  // The headline tiles in their order: free slots, automatic matches, no-shows, ratings.
  const std::array<KpiTileV2 *, 4> &tiles() const { return tiles_; }

protected:
  void render() override;

private:
  void arrange(bool compact);
  void renderFigures(const DateRange &current, const DateRange &previous);
  void renderSections(const DateRange &current);

  StatsPeriod period_ = StatsPeriod::today;
  Page *page_;
  SegmentedButton *compactSelector_;
  SegmentedButton *wideSelector_;
  StatsHeader *header_;
  // Says, above the figures, that a refresh failed and what is shown is the last that came.
  StaleNotice *staleNotice_;
  DashboardHero *hero_;
  std::array<KpiTileV2 *, 4> tiles_{};
  QGridLayout *tilesGrid_;
  SparklinePanel *sparkline_;
  OccupancyByCourtPanel *occupancy_;
  QBoxLayout *chartsRow_;
  PlayerLeaderboardSection *leaderboards_;
  RatingsSection *ratings_;
  StoreSection *store_;
  std::optional<bool> compact_;
};
