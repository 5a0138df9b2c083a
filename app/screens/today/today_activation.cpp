/*
 * Decides from the event and the target's area alone, with no stored state, whether a widget is
 * being activated, so that event() overrides can share one rule.
 */
#include "screens/today/today_activation.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace today {

bool isActivation(const QWidget *target, const QEvent *event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    const auto *mouse = static_cast<const QMouseEvent *>(event);
    // A press dragged off the target and released outside it does not count.
    return mouse->button() == Qt::LeftButton &&
           target->rect().contains(mouse->position().toPoint());
  }
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
  }
  return false;
}

} // namespace today
