#include "widgets/modal_overlay.h"

#include "core/theme/theme_tokens.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleHints>

namespace {

// The time of the latest mouse press anywhere in the panel, by the events' own clock: the press
// that opened an overlay is the last one before it appeared.
class PressClock : public QObject {
public:
  static PressClock &instance() {
    static auto *clock = new PressClock(qApp);
    return *clock;
  }
  std::optional<quint64> lastPress() const { return lastPress_; }

protected:
  bool eventFilter(QObject *object, QEvent *event) override {
    if (event->type() == QEvent::MouseButtonPress) {
      lastPress_ = static_cast<QMouseEvent *>(event)->timestamp();
    }
    return QObject::eventFilter(object, event);
  }

private:
  explicit PressClock(QObject *parent) : QObject(parent) { qApp->installEventFilter(this); }

  std::optional<quint64> lastPress_;
};

} // namespace

ModalOverlay::ModalOverlay(QWidget *anchor) : QWidget(anchor->window()) {
  PressClock::instance();
  setObjectName(QStringLiteral("modalOverlay"));
  setAttribute(Qt::WA_NoMousePropagation);
  setFocusPolicy(Qt::StrongFocus);
  panel_ = new QWidget(this);
  panel_->setObjectName(QStringLiteral("modalOverlayPanel"));
  parentWidget()->installEventFilter(this);
  entrance_.setStartValue(0.0);
  entrance_.setEndValue(1.0);
  entrance_.setDuration(theme::durations::sheet);
  entrance_.setEasingCurve(QEasingCurve::OutCubic);
  connect(&entrance_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
    progress_ = v.toDouble();
    layoutPanel();
    update();
  });
  followAnchor(anchor);
  hide();
}

void ModalOverlay::followAnchor(QWidget *anchor) {
  // An overlay opened by the window itself lasts as long as the window.
  if (anchor == parentWidget()) {
    return;
  }
  anchor_ = anchor;
  anchor->installEventFilter(this);
  connect(anchor, &QObject::destroyed, this, &ModalOverlay::dismissSoon);
}

// On the next turn: not inside the hiding or the destruction of the anchor's page, which must
// not see focus move or widgets go under it.
void ModalOverlay::dismissSoon() {
  QMetaObject::invokeMethod(this, &ModalOverlay::dismiss, Qt::QueuedConnection);
}

QList<ModalOverlay *> ModalOverlay::openOverlays(const QWidget *anyWidgetOfWindow) {
  QList<ModalOverlay *> out;
  if (!anyWidgetOfWindow) {
    return out;
  }
  for (QObject *child : anyWidgetOfWindow->window()->children()) {
    if (auto *overlay = qobject_cast<ModalOverlay *>(child);
        overlay && !overlay->isFinished() && overlay->isVisible()) {
      out << overlay;
    }
  }
  return out;
}

void ModalOverlay::present() {
  previousFocus_ = QApplication::focusWidget();
  openingPress_ = PressClock::instance().lastPress();
  setGeometry(parentWidget()->rect());
  show();
  raise();
  layoutPanel();
  entrance_.start();
  QWidget *first = panel_;
  while (first && !(first->focusPolicy() & Qt::TabFocus && first->isEnabled())) {
    first = first->nextInFocusChain();
    if (first == panel_ || !panel_->isAncestorOf(first)) {
      first = nullptr;
    }
  }
  if (first) {
    first->setFocus(Qt::PopupFocusReason);
  } else {
    setFocus(Qt::PopupFocusReason);
  }
}

void ModalOverlay::finish(const QVariant &result) {
  if (finished_) {
    return;
  }
  finished_ = true;
  hide();
  // Not into a page that is going away with the anchor.
  if (previousFocus_ && previousFocus_->isVisible()) {
    previousFocus_->setFocus(Qt::PopupFocusReason);
  }
  emit finished(result);
  deleteLater();
}

void ModalOverlay::layoutPanel() {
  panel_->setGeometry(panelGeometry(rect(), progress_));
}

void ModalOverlay::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  layoutPanel();
}

bool ModalOverlay::event(QEvent *event) {
  // The panel is placed by hand, outside any layout: when what it holds asks for another size
  // (rows that arrived after it opened), only this request says so.
  if (event->type() == QEvent::LayoutRequest && isVisible()) {
    layoutPanel();
  }
  return QWidget::event(event);
}

bool ModalOverlay::eventFilter(QObject *object, QEvent *event) {
  if (object == parentWidget() && event->type() == QEvent::Resize) {
    setGeometry(parentWidget()->rect());
  }
  // A window minimised hides its widgets too, but only spontaneously: the page is still there.
  if (object == anchor_ && event->type() == QEvent::Hide && !event->spontaneous()) {
    dismissSoon();
  }
  return QWidget::eventFilter(object, event);
}

void ModalOverlay::paintEvent(QPaintEvent *) {
  QPainter p(this);
  QColor scrim = theme::color(theme::colors::scrim);
  scrim.setAlphaF(float(scrim.alphaF() * progress_));
  p.fillRect(rect(), scrim);
}

void ModalOverlay::mousePressEvent(QMouseEvent *event) {
  if (dismissible_ && !panel_->geometry().contains(event->position().toPoint()) &&
      !closesTheOpeningClick(event->timestamp())) {
    dismiss();
  }
  event->accept();
}

// The second press of a double click whose first press opened this overlay (directly, or through
// a request that answered in the meantime) was meant for the button under it, not for the scrim.
bool ModalOverlay::closesTheOpeningClick(quint64 pressTime) const {
  const auto interval = quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
  return openingPress_ && pressTime >= *openingPress_ && pressTime - *openingPress_ < interval;
}

void ModalOverlay::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Escape) {
    if (dismissible_) {
      dismiss();
    }
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool ModalOverlay::focusNextPrevChild(bool next) {
  // Keep Tab inside the panel: the page underneath is not operable while this is open.
  QWidget *current = QApplication::focusWidget();
  QWidget *candidate = current ? current : panel_;
  for (int guard = 0; guard < 1000; ++guard) {
    candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
    if (!candidate || candidate == current) {
      break;
    }
    if (panel_->isAncestorOf(candidate) && candidate->isVisibleTo(panel_) &&
        candidate->isEnabled() && (candidate->focusPolicy() & Qt::TabFocus)) {
      candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
  }
  return true;
}
