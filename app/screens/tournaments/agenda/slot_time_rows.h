#pragma once

#include <QString>
#include <QTime>

#include <functional>

class QLabel;
class QVBoxLayout;
class ShownValueStepper;

// The "Inicio", "Duración" and "Fin" rows that both slot dialogs show: steppers of a quarter hour
// within a day's starts and a match's lengths, and the end they make. Each press calls back,
// also at a bound, where the value stays.
class SlotTimeRows {
public:
  SlotTimeRows(QVBoxLayout *layout, QTime start, int durationMinutes,
               std::function<void(const SlotTimeRows &)> onChange);

  QTime start() const { return start_; }
  int durationMinutes() const { return duration_; }
  ShownValueStepper *startStepper() const { return startStepper_; }
  ShownValueStepper *durationStepper() const { return durationStepper_; }
  QLabel *endLabel() const { return end_; }

private:
  void refresh();

  QTime start_;
  int duration_;
  std::function<void(const SlotTimeRows &)> onChange_;
  ShownValueStepper *startStepper_;
  ShownValueStepper *durationStepper_;
  QLabel *end_;
};

// A row of a slot dialog: its caption on the left, `value` on the right.
void addSlotDialogRow(QVBoxLayout *layout, const QString &caption, QWidget *value);
