#pragma once

#include <QPointer>
#include <QWidget>

// Whether a flow goes on after a wait it began over `anchor` (a dialog, a request): only while
// the anchor still exists and is on screen.
inline bool stillShown(const QPointer<QWidget> &anchor) {
  return anchor && anchor->isVisible();
}
