#include "screens/tournaments/detail/steady_scroll_area.h"

SteadyScrollArea::SteadyScrollArea(QWidget *parent) : QScrollArea(parent) {
}

bool SteadyScrollArea::focusNextPrevChild(bool next) {
  // Qt hands the focus on after the control that held it is already disabled or hidden.
  const QWidget *leaving = focusWidget();
  const bool byKeyboard = leaving && leaving->isEnabled() && leaving->isVisible();
  if (byKeyboard) {
    return QScrollArea::focusNextPrevChild(next);
  }
  return QWidget::focusNextPrevChild(next);
}
