#include "widgets/fitting_scroll_area.h"

#include <QEvent>

FittingScrollArea::FittingScrollArea(QWidget *parent) : QScrollArea(parent) {
}

void FittingScrollArea::setMinimumHintHeight(int height) {
  minimumHintHeight_ = height;
  updateGeometry();
}

QSize FittingScrollArea::sizeHint() const {
  const QSize content = widget() ? widget()->sizeHint() : QSize();
  const int frame = 2 * frameWidth();
  return QSize(content.width() + frame, content.height() + frame);
}

QSize FittingScrollArea::minimumSizeHint() const {
  if (minimumHintHeight_) {
    return QSize(0, *minimumHintHeight_);
  }
  return QScrollArea::minimumSizeHint();
}

bool FittingScrollArea::viewportEvent(QEvent *event) {
  // The content sits on the viewport, outside any layout, so a change of its size hint reaches
  // the viewport as a layout request and goes no further unless passed on.
  if (event->type() == QEvent::LayoutRequest) {
    updateGeometry();
  }
  return QScrollArea::viewportEvent(event);
}
