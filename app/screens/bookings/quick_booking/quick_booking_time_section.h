/*
 * Declares the card that shows a booking's times and passes stepper presses on to its owner.
 */
#pragma once

#include <QFrame>
#include <QTime>

#include <functional>

class QLabel;
class ShownValueStepper;

// "Inicio" and "Duración" with their steppers, and "Fin", which only shows.
class QuickBookingTimeSection : public QFrame {
  Q_OBJECT
public:
  QuickBookingTimeSection(std::function<void(int)> onAdjustStart,
                          std::function<void(int)> onAdjustDuration, QWidget *parent = nullptr);

  // This hides QWidget's own update() overloads, so a plain repaint request on this type has to be
  // written QWidget::update().
  void update(const QTime &start, const QTime &end, int durationMinutes);
  ShownValueStepper *startStepper() const { return start_; }
  ShownValueStepper *durationStepper() const { return duration_; }
  QLabel *endLabel() const { return end_; }

private:
  ShownValueStepper *start_;
  ShownValueStepper *duration_;
  QLabel *end_;
};
