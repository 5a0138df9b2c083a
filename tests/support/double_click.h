#pragma once

#include <QPoint>

#include <functional>

class QWidget;

// A person's double click at `at` in `target` (its centre when null), scrolled into view first,
// through its window as the system sends one: the first click goes in, then `meanwhile` waits for
// what it started (a write that ended, a form that closed), then the second press and its release
// come at the same point within the double-click time, to whatever is there by then.
void doubleClickAcross(QWidget *target, const std::function<void()> &meanwhile,
                       QPoint at = QPoint());
