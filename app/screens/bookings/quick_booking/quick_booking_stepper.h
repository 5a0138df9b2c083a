#pragma once

#include <QFrame>

#include <functional>

class QLabel;
class QToolButton;

// "− value +" whose value is shown, not held: both buttons stay enabled and the dialog
// applies the limits, so a press at a limit leaves the value as it was.
class QuickBookingStepper : public QFrame {
  Q_OBJECT
public:
  QuickBookingStepper(const QString &name, std::function<void(int)> onStep,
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
