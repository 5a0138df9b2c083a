#pragma once

#include <QFrame>

#include <functional>

class QLabel;
class QToolButton;

// "− value +" whose value is shown, not held: both buttons stay enabled and the dialog that
// owns it applies the limits, so a press at a limit leaves the value as it was. Each press
// reports `step` one way or the other. The quick booking's times and the tournament agenda's
// starts, lengths and rests are set with it.
class ShownValueStepper : public QFrame {
  Q_OBJECT
public:
  ShownValueStepper(const QString &name, int step, std::function<void(int)> onStep,
                    QWidget *parent = nullptr);

  void setText(const QString &text);
  QString text() const;
  QToolButton *minusButton() const { return minus_; }
  QToolButton *plusButton() const { return plus_; }

private:
  QToolButton *minus_;
  QLabel *label_;
  QToolButton *plus_;
};
