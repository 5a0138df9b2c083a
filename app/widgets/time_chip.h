#pragma once

#include <QPushButton>

class QLabel;

// A time of day on an amber chip with a clock; a click opens the picker.
class TimeChip : public QPushButton {
  Q_OBJECT

public:
  explicit TimeChip(QWidget *parent = nullptr);
  // The time as shown, which is also the chip's accessible name.
  void setValue(const QString &shown);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QLabel *text_;
};
