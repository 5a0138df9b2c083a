#include "widgets/focus_wheel_combo_box.h"

#include <QWheelEvent>

FocusWheelComboBox::FocusWheelComboBox(QWidget *parent) : QComboBox(parent) {
  // The wheel alone must not give it focus, or the first turn would still change the value.
  setFocusPolicy(Qt::StrongFocus);
}

void FocusWheelComboBox::wheelEvent(QWheelEvent *event) {
  if (!hasFocus()) {
    // Ignored, the event goes on to the parents: the scroll area around the form takes it.
    event->ignore();
    return;
  }
  QComboBox::wheelEvent(event);
}
