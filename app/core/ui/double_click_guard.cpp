#include "core/ui/double_click_guard.h"

#include "core/ui/application_filter.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QWidget>

namespace {

class DoubleClickGuard : public QObject {
public:
  explicit DoubleClickGuard(QObject *parent) : QObject(parent) {}

  bool eventFilter(QObject *watched, QEvent *event) override {
    const QEvent::Type type = event->type();
    if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
         type != QEvent::MouseButtonRelease) ||
        !watched->isWidgetType()) {
      return false;
    }
    const auto *mouse = static_cast<const QMouseEvent *>(event);
    if (type == QEvent::MouseButtonRelease) {
      return releaseOfHeldPress(*mouse);
    }
    if (mouse->timestamp() == decidedAt_ && mouse->button() == first_.button) {
      // The same press on its way up to a parent: it goes as it went to the child.
      return holding_;
    }
    if (type == QEvent::MouseButtonPress && !isSecondPress(*mouse)) {
      first_ = Press{watched, mouse->timestamp(), mouse->button(), mouse->globalPosition()};
      decidedAt_ = mouse->timestamp();
      holding_ = false;
      heldButton_ = Qt::NoButton;
      return false;
    }
    if (type == QEvent::MouseButtonDblClick && !isSecondPress(*mouse)) {
      // A double click whose first press this guard never saw: nothing to hold it against.
      return false;
    }
    decidedAt_ = mouse->timestamp();
    holding_ = watched != first_.receiver || isOneClickButton(watched);
    heldButton_ = holding_ ? mouse->button() : Qt::NoButton;
    return holding_;
  }

private:
  struct Press {
    QPointer<QObject> receiver;
    quint64 timestamp = 0;
    Qt::MouseButton button = Qt::NoButton;
    QPointF global;
  };

  // Within the time and the distance that make a double click of the press before.
  bool isSecondPress(const QMouseEvent &mouse) const {
    const QStyleHints *hints = QGuiApplication::styleHints();
    const QPointF moved = mouse.globalPosition() - first_.global;
    const qreal reach = hints->mouseDoubleClickDistance();
    return mouse.button() == first_.button && mouse.timestamp() > first_.timestamp &&
           mouse.timestamp() - first_.timestamp <
               static_cast<quint64>(hints->mouseDoubleClickInterval()) &&
           moved.x() * moved.x() + moved.y() * moved.y() <= reach * reach;
  }

  static bool isOneClickButton(QObject *watched) {
    const auto *button = qobject_cast<const QAbstractButton *>(watched);
    return button && !button->autoRepeat();
  }

  // The release that ends a held press is held too: a widget that acts on release alone (a
  // switch's row) must not act on half a click. Held, it climbs to no parent either.
  bool releaseOfHeldPress(const QMouseEvent &mouse) {
    if (heldButton_ == Qt::NoButton || mouse.button() != heldButton_) {
      return false;
    }
    heldButton_ = Qt::NoButton;
    return true;
  }

  Press first_;
  quint64 decidedAt_ = 0;
  bool holding_ = false;
  Qt::MouseButton heldButton_ = Qt::NoButton;
};

} // namespace

void installDoubleClickGuard() {
  installApplicationFilter<DoubleClickGuard>(QStringLiteral("doubleClickGuard"));
}
