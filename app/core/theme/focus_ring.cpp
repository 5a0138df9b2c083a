#include "core/theme/focus_ring.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/application_filter.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>

#include <algorithm>

namespace {

constexpr qreal focusRingWidth = 2.5;

bool keyboardFocused(const QWidget *widget) {
  QStyleOption option;
  option.initFrom(widget);
  return (option.state & QStyle::State_HasFocus) &&
         (option.state & QStyle::State_KeyboardFocusChange);
}

// The kit's push buttons of a kind and its segments draw the ring in their own paint; Qt's check
// boxes and radio buttons mark their focus on their indicator.
bool drawsItsOwnRing(const QAbstractButton *button) {
  if (qobject_cast<const QCheckBox *>(button) || qobject_cast<const QRadioButton *>(button)) {
    return true;
  }
  if (!qobject_cast<const QPushButton *>(button)) {
    return false;
  }
  const QVariant kind = button->property("kind");
  return button->property("segment").isValid() ||
         (kind.isValid() && kind.toString() != QLatin1String("icon"));
}

qreal ringRadius(const QWidget *widget) {
  const QVariant radius = widget->property("focusRingRadius");
  if (radius.isValid()) {
    return radius.toReal();
  }
  // An icon button is round where it tints; every other one has the buttons' corners.
  return widget->property("kind").toString() == QLatin1String("icon") ? widget->height() / 2.0
                                                                      : theme::radii::button;
}

// One filter of the application: a button's paint goes first, then the ring over it.
class FocusRings : public QObject {
public:
  explicit FocusRings(QObject *application) : QObject(application) {}

protected:
  bool eventFilter(QObject *object, QEvent *event) override {
    if (event->type() != QEvent::Paint || object == forwarding_) {
      return false;
    }
    auto *button = qobject_cast<QAbstractButton *>(object);
    if (!button || drawsItsOwnRing(button) || !keyboardFocused(button)) {
      return false;
    }
    forwarding_ = button;
    QCoreApplication::sendEvent(button, event);
    forwarding_ = nullptr;
    paintFocusRing(button, ringRadius(button));
    return true;
  }

private:
  QObject *forwarding_ = nullptr;
};

} // namespace

void paintFocusRing(QWidget *widget, qreal radius) {
  if (!keyboardFocused(widget)) {
    return;
  }
  QPainter painter(widget);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(theme::color(theme::colors::navy), focusRingWidth));
  painter.setBrush(Qt::NoBrush);
  const qreal inset = focusRingWidth / 2;
  const QRectF ring = QRectF(widget->rect()).adjusted(inset, inset, -inset, -inset);
  const qreal corner = std::min(radius, ring.height() / 2);
  painter.drawRoundedRect(ring, corner, corner);
}

void drawFocusRingsOnButtons() {
  installApplicationFilter<FocusRings>(QStringLiteral("focusRingsOnButtons"));
}
