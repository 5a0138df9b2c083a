#pragma once

#include "core/ui/action.h"
#include "screens/common/schedule_days.h"
#include "widgets/time_chip.h"

#include <QWidget>

#include <functional>

class QLabel;
class Switch;
class TimeRow;

// One weekday: its name and the open switch, then its two times or "Cerrado". It only shows
// the day and calls back; the page replaces the day.
class ScheduleDayCard : public QWidget {
  Q_OBJECT

public:
  struct Callbacks {
    std::function<void(bool)> onOpenChanged;
    // The times the person picks, each as soon as it is picked.
    std::function<void(const QTime &)> onOpeningPicked;
    std::function<void(const QTime &)> onClosingPicked;
    std::function<bool()> canPick;
    // The page's flag: one picker of the week opens at a time.
    ActionBusy *picking = nullptr;
    std::function<void(const QString &)> onPickFailed;
  };

  explicit ScheduleDayCard(Callbacks callbacks, QWidget *parent = nullptr);
  void update(const DaySchedule &day);

  Switch *openSwitch() const { return switch_; }
  TimeChip *openingChip() const;
  TimeChip *closingChip() const;
  QLabel *closedLabel() const { return closed_; }

private:
  QLabel *name_;
  Switch *switch_;
  TimeRow *opening_;
  QLabel *dash_;
  TimeRow *closing_;
  QLabel *closed_;
};
