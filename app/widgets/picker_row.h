#pragma once

#include <QPushButton>
#include <QString>

class QLabel;

// A row that shows a chosen value (a time, a day) beside its title, with an icon at the end,
// and opens a picker when clicked. The value's label is named after the row, plus "Value".
class PickerRow : public QPushButton {
  Q_OBJECT

public:
  PickerRow(const QString &title, const QString &objectName, const QString &iconName,
            QWidget *parent = nullptr);

  void setValue(const QString &text);
  QString value() const;

private:
  QLabel *value_;
};
