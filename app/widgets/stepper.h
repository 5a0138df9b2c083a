/*
 * Declares a bounded integer control that exposes its buttons and label, while after construction
 * the value changes only through setValue.
 */
#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// A small "− value +" control for counts such as copies or players.
class Stepper : public QWidget {
  Q_OBJECT
public:
  Stepper(int minimum, int maximum, int value, const QString &accessibleLabel,
          QWidget *parent = nullptr);

  int value() const { return value_; }
  // Clamps to the range; valueChanged follows only if the clamped value differs from the current
  // one.
  void setValue(int value);
  QToolButton *decrementButton() const { return minus_; }
  QToolButton *incrementButton() const { return plus_; }
  QLabel *valueLabel() const { return label_; }

signals:
  void valueChanged(int value);

protected:
  void keyPressEvent(QKeyEvent *event) override;

private:
  void refresh();

  int minimum_;
  int maximum_;
  int value_;
  QToolButton *minus_;
  QToolButton *plus_;
  QLabel *label_;
};
