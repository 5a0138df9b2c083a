/*
 * Wraps a child widget and shrinks it while pressed. An event filter on the child and its
 * descendant widgets feeds handlePointer, which the wrapper's own mouse handlers share; setPressed
 * then animates scale_, and placeChild turns that into the child's geometry. With a callback, the
 * tracked pointer events are swallowed and a tap runs it; without one they travel on to the child.
 */
#include "widgets/tap_scale.h"

#include "core/theme/theme_tokens.h"

#include <QKeyEvent>
#include <QMouseEvent>

TapScale::TapScale(QWidget *child, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), child_(child), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("tapScale"));
  // Reparenting hands the child to this widget under Qt's ownership rules; it is used unchecked
  // throughout and must not be null.
  child_->setParent(this);
  setSizePolicy(child_->sizePolicy());
  animation_.setDuration(theme::durations::tapScale);
  animation_.setEasingCurve(QEasingCurve::OutCubic);
  connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
    scale_ = value.toDouble();
    placeChild();
  });
  if (onTap_) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
  }
  watch(child_);
}

// Recurses because a Qt event filter sees only the object it is installed on, not that object's
// children.
void TapScale::watch(QObject *object) {
  object->installEventFilter(this);
  for (QObject *c : object->children()) {
    if (c->isWidgetType()) {
      watch(c);
    }
  }
}

QSize TapScale::sizeHint() const {
  return child_->sizeHint();
}
QSize TapScale::minimumSizeHint() const {
  return child_->minimumSizeHint();
}
bool TapScale::hasHeightForWidth() const {
  return child_->hasHeightForWidth();
}
int TapScale::heightForWidth(int width) const {
  return child_->heightForWidth(width);
}

void TapScale::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  placeChild();
}

void TapScale::placeChild() {
  // At scale 0.94 a 200 by 100 wrapper gives the child 188 by 94 at (6, 3), which keeps the centre
  // in place.
  const QSizeF size = QSizeF(this->size()) * scale_;
  const QPointF topLeft((width() - size.width()) / 2, (height() - size.height()) / 2);
  child_->setGeometry(QRectF(topLeft, size).toRect());
}

void TapScale::setPressed(bool pressed) {
  if (pressed == pressed_) {
    return;
  }
  pressed_ = pressed;
  ++pressedChanges_;
  animation_.stop();
  // Starts from the current scale, so a quick release grows back from wherever the shrink had got
  // to.
  animation_.setStartValue(scale_);
  animation_.setEndValue(pressed_ ? pressedScale : 1.0);
  animation_.start();
}

bool TapScale::handlePointer(QEvent *event) {
  switch (event->type()) {
  case QEvent::MouseButtonPress:
  // Qt sends a double-click event in place of the second press, so without this case the second of
  // two fast taps would be lost.
  case QEvent::MouseButtonDblClick: {
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton) {
      return false;
    }
    setPressed(true);
    // Without a callback this stays false, so press, move and release are all left to the child.
    tracking_ = bool(onTap_);
    return tracking_;
  }
  case QEvent::MouseMove: {
    if (!tracking_) {
      return false;
    }
    auto *mouse = static_cast<QMouseEvent *>(event);
    // The event may come from any watched descendant, each with its own local coordinates, so the
    // global position is mapped back to this widget.
    if (!rect().contains(mapFromGlobal(mouse->globalPosition().toPoint()))) {
      // Dragged off: the tap is cancelled and will not fire on release.
      tracking_ = false;
      setPressed(false);
    }
    return true;
  }
  case QEvent::MouseButtonRelease: {
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton) {
      return false;
    }
    const bool fire =
        tracking_ && rect().contains(mapFromGlobal(mouse->globalPosition().toPoint()));
    // Kept before tracking_ is cleared, so a release is swallowed exactly when its press is still
    // tracked.
    const bool consumed = tracking_;
    tracking_ = false;
    setPressed(false);
    // Runs after the press state is reset, so the callback already finds isPressed false.
    if (fire) {
      onTap_();
    }
    return consumed;
  }
  default:
    return false;
  }
}

bool TapScale::eventFilter(QObject *object, QEvent *event) {
  Q_UNUSED(object);
  if (event->type() == QEvent::ChildAdded) {
    QObject *added = static_cast<QChildEvent *>(event)->child();
    if (added->isWidgetType()) {
      // A widget still under construction may have no children yet; the filter now on it will
      // report them as they are added.
      watch(added);
    }
    return false;
  }
  return handlePointer(event);
}

void TapScale::mousePressEvent(QMouseEvent *event) {
  // Reached when a disabled child passes the press up; it still gives feedback.
  handlePointer(event);
  event->accept();
}

void TapScale::mouseMoveEvent(QMouseEvent *event) {
  handlePointer(event);
}

void TapScale::mouseReleaseEvent(QMouseEvent *event) {
  handlePointer(event);
}

void TapScale::keyPressEvent(QKeyEvent *event) {
  if (onTap_ && !event->isAutoRepeat() &&
      (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
       event->key() == Qt::Key_Enter)) {
    setPressed(true);
    return;
  }
  QWidget::keyPressEvent(event);
}

void TapScale::keyReleaseEvent(QKeyEvent *event) {
  // Requiring pressed_ keeps a release from tapping when its key press went to another widget, for
  // example if focus moved here in between.
  if (onTap_ && !event->isAutoRepeat() && pressed_ &&
      (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
       event->key() == Qt::Key_Enter)) {
    setPressed(false);
    onTap_();
    return;
  }
  QWidget::keyReleaseEvent(event);
}

void TapScale::activate() {
  if (onTap_) {
    onTap_();
  }
}
