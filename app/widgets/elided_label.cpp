#include "widgets/elided_label.h"

void ElidedLabel::setFullText(const QString &text) {
  full_ = text;
  setAccessibleName(text);
  setToolTip(text);
  elide();
}

void ElidedLabel::resizeEvent(QResizeEvent *event) {
  QLabel::resizeEvent(event);
  elide();
}

void ElidedLabel::elide() {
  setText(fontMetrics().elidedText(full_, Qt::ElideRight, qMax(0, width())));
}
