#pragma once

#include <QPushButton>

class IconLabel;
class QLabel;

// A tappable tile with a title, its value on a second line and an icon at its end, such as a
// time or a date that opens its picker.
class ValueTile : public QPushButton {
  Q_OBJECT
public:
  ValueTile(const QString &title, const QString &iconName, QWidget *parent = nullptr);

  void setValue(const QString &value);
  QString value() const;
  QLabel *valueLabel() const { return value_; }

private:
  QLabel *value_;
};
