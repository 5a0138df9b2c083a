#pragma once

#include "screens/bookings/views/agenda_day_grid.h"

#include <QWidget>

class AgendaDaySummaryRail;
class QScrollArea;
class WindowWidthTracker;

// A day grid in its scrolling area; on the desktop grid of a window at least 1100 wide, the
// day's summary rail on its right. Side margins follow the window's width class (4 on a phone).
class AgendaDayTimeline : public QWidget {
  Q_OBJECT
public:
  explicit AgendaDayTimeline(AgendaDayGrid::Kind kind, QWidget *parent = nullptr);

  void setInput(AgendaDayGridInput input);
  AgendaDayGrid *grid() const { return grid_; }
  AgendaDaySummaryRail *rail() const { return rail_; }
  QScrollArea *scrollArea() const { return scroll_; }

private:
  void followWidth();
  void updateRail();

  AgendaDayGrid::Kind kind_;
  AgendaDayGrid *grid_;
  QScrollArea *scroll_;
  AgendaDaySummaryRail *rail_ = nullptr;
  WindowWidthTracker *width_;
};
