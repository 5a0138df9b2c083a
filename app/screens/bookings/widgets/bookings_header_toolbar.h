#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "providers/bookings_state_providers.h"

#include <QDate>
#include <QDateTime>
#include <QList>

class BookingsDateNavigator;
class BookingsTabChip;
class QHBoxLayout;
class QVBoxLayout;
class WindowWidthTracker;

// The view the hub shows: the agenda in place of "now" on any day but today. The choice itself
// stays, and comes back with today.
BookingsView effectiveBookingsView(BookingsView chosen, const QDateTime &day, QDate today);

// The hub's band of day and view: the date navigator over the view tabs. The one part of the
// hub that writes the chosen day and view; it closes nothing else.
class BookingsHeaderToolbar : public Screen {
  Q_OBJECT
public:
  explicit BookingsHeaderToolbar(QWidget *parent = nullptr);

  BookingsDateNavigator *navigator() const { return navigator_; }
  BookingsTabChip *tab(BookingsView view) const;

protected:
  void render() override;
  void paintEvent(QPaintEvent *event) override;

private:
  void moveDays(int days);
  void goToToday();
  void pickDate();

  BookingsDateNavigator *navigator_;
  QVBoxLayout *band_;
  QList<BookingsTabChip *> tabs_;
  WindowWidthTracker *width_;
  ActionBusy picking_;
};
