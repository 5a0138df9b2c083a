#pragma once

#include <QWidget>

class QToolButton;
class TextField;
class ValueDropDown;

// One prize of the prizes editor: its placement, its description and the button that takes
// it out. It only shows values; the editor wires it.
class PrizeRow : public QWidget {
  Q_OBJECT
public:
  explicit PrizeRow(QWidget *parent = nullptr);

  int index = 0;
  ValueDropDown *placementBox() const { return placement_; }
  TextField *descriptionField() const { return description_; }
  QToolButton *removeButton() const { return remove_; }

private:
  ValueDropDown *placement_;
  TextField *description_;
  QToolButton *remove_;
};
