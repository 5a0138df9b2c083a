#pragma once

#include "screens/schedule/schedule_days.h"

#include <QPushButton>
#include <QWidget>

#include <functional>

class QLabel;
class Switch;

// A time of day on an amber chip with a clock; a click opens the picker.
class TimeChip : public QPushButton {
  Q_OBJECT

public:
  explicit TimeChip(QWidget *parent = nullptr);
  void setTime(const QTime &time);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QLabel *text_;
};

// One weekday: its name and the open switch, then its two times or "Cerrado". It only shows
// the day and calls back; the page replaces the day.
class ScheduleDayCard : public QWidget {
  Q_OBJECT

public:
  struct Callbacks {
    std::function<void(bool)> onOpenChanged;
    std::function<void()> onPickOpening;
    std::function<void()> onPickClosing;
  };

  explicit ScheduleDayCard(Callbacks callbacks, QWidget *parent = nullptr);
  void update(const DaySchedule &day);

  Switch *openSwitch() const { return switch_; }
  TimeChip *openingChip() const { return opening_; }
  TimeChip *closingChip() const { return closing_; }
  QLabel *closedLabel() const { return closed_; }

private:
  QLabel *name_;
  Switch *switch_;
  TimeChip *opening_;
  QLabel *dash_;
  TimeChip *closing_;
  QLabel *closed_;
};
