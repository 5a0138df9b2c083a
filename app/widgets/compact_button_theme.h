#pragma once

#include <QWidget>

// Makes the buttons placed in it compact: 14-point labels, 16 by 10 padding, 40 high, only as
// wide as their label. Colours and shapes stay the theme's. Put a header's action row in it.
class CompactButtonTheme : public QWidget {
  Q_OBJECT
public:
  explicit CompactButtonTheme(QWidget *parent = nullptr);

protected:
  void childEvent(QChildEvent *event) override;
};
