#pragma once

#include <QPoint>

class QWidget;

// Clicks that follow each other as fast as a person's double click, by the events' own clock,
// each delivered to whatever lies under its point at that moment (the button first, then the
// overlay its first click opened). The test waits for what the first click brings before the
// second; the events still read as one double click.
class QuickClicks {
public:
  // Presses and releases the left button over the middle of `widget`.
  void click(QWidget *widget);
  // The same at a point of the window of `widget`.
  void clickAt(QWidget *widget, QPoint inWindow);
  // Later clicks of QTest no longer read as part of this double click.
  ~QuickClicks();

private:
  void send(QWidget *target, QPoint local, bool press);
};
