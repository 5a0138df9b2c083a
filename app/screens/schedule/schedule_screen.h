#pragma once

#include "core/ui/action.h"
#include "core/ui/fill_once.h"
#include "core/ui/screen.h"
#include "screens/common/schedule_days.h"

#include <QList>

class MaterialButton;
class QGridLayout;
class QWidget;
class ScheduleDayCard;
class Page;

// The settings page of the club's weekly opening hours: a card per weekday, saved all seven
// at once. The days are taken from the first schedule that arrives and are the page's own
// from then on, so a reload after a save does not undo what is shown.
class ScheduleScreen : public Screen {
  Q_OBJECT

public:
  explicit ScheduleScreen(QWidget *parent = nullptr);

  // The days as shown; empty until the schedule first arrives.
  const QList<DaySchedule> &days() const { return days_; }
  const QList<ScheduleDayCard *> &cards() const { return cards_; }
  int columns() const { return columns_; }

protected:
  void render() override;

private:
  void setTime(int day, bool opening, const QTime &time);
  void save();
  void arrangeCards(int columns);

  Page *frame_;
  MaterialButton *bottomSave_;
  QWidget *bottomSaveFrame_;
  QGridLayout *grid_;
  QList<ScheduleDayCard *> cards_;
  int columns_ = 0;

  QList<DaySchedule> days_;
  FillOnce fill_;
  ActionBusy saving_;
  ActionBusy picking_;
};
