#pragma once

#include "screens/tournaments/category_choice.h"

#include <QWidget>

class QLabel;
class SegmentedButton;
class TextField;
class ValueDropDown;

// The category of a tournament: one level, a range, or a sum of the pair's levels with each
// player's limits. It shows the choice it is given and reports every change as a whole new
// choice, leaving the owner to store it.
class CategorySelector : public QWidget {
  Q_OBJECT
public:
  explicit CategorySelector(QWidget *parent = nullptr);

  void update(const CategoryChoice &choice);
  SegmentedButton *modeButton() const { return mode_; }
  TextField *sumField() const { return sumField_; }
  QLabel *helperLabel() const { return helper_; }

signals:
  void changed(const CategoryChoice &choice);

private:
  ValueDropDown *levelBox(const QString &label, const QString &objectName, CategoryAction action);
  void report(CategoryAction action, int level = 0, const QString &text = QString());

  CategoryChoice choice_;
  SegmentedButton *mode_;
  QWidget *singlePanel_;
  QWidget *rangePanel_;
  QWidget *sumPanel_;
  ValueDropDown *single_;
  ValueDropDown *from_;
  ValueDropDown *to_;
  TextField *sumField_;
  ValueDropDown *minIndividual_;
  ValueDropDown *maxIndividual_;
  QLabel *helper_;
};
