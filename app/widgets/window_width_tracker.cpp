/*
 * Listens to a widget and to its current window through one event filter, and emits the window's
 * width when it differs from the last one reported.
 */
#include "widgets/window_width_tracker.h"

#include <QEvent>
#include <QWidget>

WindowWidthTracker::WindowWidthTracker(QWidget *watched) : QObject(watched), watched_(watched) {
  watched_->installEventFilter(this);
  attach();
}

int WindowWidthTracker::windowWidth() const {
  return watched_->window()->width();
}

void WindowWidthTracker::attach() {
  QWidget *window = watched_->window();
  if (window == window_) {
    return;
  }
  // The watched widget has had its filter since the constructor. When it is its own window, that
  // filter must be neither removed nor installed again.
  if (window_ && window_ != watched_) {
    window_->removeEventFilter(this);
  }
  window_ = window;
  if (window_ != watched_) {
    window_->installEventFilter(this);
  }
}

bool WindowWidthTracker::eventFilter(QObject *object, QEvent *event) {
  const auto type = event->type();
  // Show counts too, because reparenting an ancestor sends the watched widget no ParentChange.
  if (object == watched_ && (type == QEvent::ParentChange || type == QEvent::Show)) {
    attach();
  }
  if (type == QEvent::Resize || type == QEvent::ParentChange || type == QEvent::Show) {
    const int width = windowWidth();
    // Changes of height alone stay silent; the initial -1 lets the first event through.
    if (width != lastWidth_) {
      lastWidth_ = width;
      emit windowWidthChanged(width);
    }
  }
  return QObject::eventFilter(object, event);
}
