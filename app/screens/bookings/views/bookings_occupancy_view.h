#pragma once

#include "core/ui/screen.h"
#include "models/court_records.h"
#include "providers/bookings_state_providers.h"

#include <QDateTime>
#include <QList>

class AsyncContent;
class OccupancyHeatmap;
class OccupancyRangeChips;
class QScrollArea;
class QVBoxLayout;

// How full each active court is on each day of the 7, 14 or 30 days from the hub's day, as
// a heat map. It fetches the span's bookings itself; of the hub it takes the courts and the day.
class BookingsOccupancyView : public Screen {
  Q_OBJECT
public:
  BookingsOccupancyView(QList<CourtOut> courts, QDateTime date, QWidget *parent = nullptr);

  // The hub hands the courts and the day again whenever either changes.
  void setInputs(QList<CourtOut> courts, QDateTime date);

  int days() const { return days_; }
  // The span the map shows now: the hub's day and the days after it.
  BookingsDateRange range() const;

  OccupancyRangeChips *rangeChips() const { return chips_; }
  AsyncContent *states() const { return states_; }
  OccupancyHeatmap *heatmap() const { return heatmap_; }
  QScrollArea *scrollArea() const { return scroll_; }

protected:
  void render() override;

private:
  void setDays(int days);

  QList<CourtOut> courts_;
  QDateTime date_;
  int days_ = 7;
  OccupancyRangeChips *chips_;
  OccupancyHeatmap *heatmap_;
  QScrollArea *scroll_;
  QVBoxLayout *mapColumn_;
  AsyncContent *states_;
};
