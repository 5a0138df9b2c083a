#pragma once

#include <QComboBox>

// A drop-down that the wheel changes only once the person chose it (a click or Tab): a wheel
// turned over it on the way down a page scrolls the page and leaves the value alone.
class FocusWheelComboBox : public QComboBox {
  Q_OBJECT

public:
  explicit FocusWheelComboBox(QWidget *parent = nullptr);

protected:
  void wheelEvent(QWheelEvent *event) override;
};
