/*
 * Builds the card that sections sit in: a frame with a vertical layout, and a tap mode that
 * setTappable() switches on and that both input handlers check before emitting activated().
 */
#include "screens/today/today_panel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// A free function, because the base class needs the metrics before any member of the panel exists.
CardMetrics panelMetrics(const QMargins &inset) {
  CardMetrics metrics;
  metrics.padding = inset;
  return metrics;
}

} // namespace

TodayPanel::TodayPanel(QWidget *parent, const QMargins &inset)
    : CardFrame(panelMetrics(inset), parent), column_(new QVBoxLayout(this)) {
  column_->setSpacing(8);
}

void TodayPanel::setTappable(bool tappable) {
  tappable_ = tappable;
  setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
  // Without a focus policy the key presses handled below would not reach the panel.
  setFocusPolicy(tappable ? Qt::StrongFocus : Qt::NoFocus);
}

void TodayPanel::mouseReleaseEvent(QMouseEvent *event) {
  if (tappable_ && event->button() == Qt::LeftButton &&
      rect().contains(event->position().toPoint()))
    emit activated();
  CardFrame::mouseReleaseEvent(event);
}

void TodayPanel::keyPressEvent(QKeyEvent *event) {
  if (tappable_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                    event->key() == Qt::Key_Space)) {
    emit activated();
    // A key that activates the panel stops here; others go on to the base class.
    return;
  }
  CardFrame::keyPressEvent(event);
}
